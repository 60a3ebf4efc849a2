#pragma once

// Whether this is the TV build, which is played with a remote control.
bool isTVTypeApp();
