#pragma once

class EditBox;
class Text;

// An edit box laid over a label: the label hides while the player types, and a non-empty entry replaces its text.
// Ending with nothing typed keeps what the label held.
void typeIntoLabel(EditBox& box, Text& label);
