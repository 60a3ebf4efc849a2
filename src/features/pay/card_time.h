#pragma once

#include <string>

// "Còn:20 ngày", or under a day "Còn:5 giờ": what is left of a card.
std::string timeLeftText(int card);
