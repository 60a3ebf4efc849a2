#pragma once

#include <string_view>

// The picture of a node whose event is of that type, in "ui_main/QiYu".
std::string_view eventPicture(int eventType);
