#pragma once

#include "base/value.h"

// `origin` names the text in the error that bad JSON raises.
Value parseJson(std::string_view text, std::string_view origin);

// A file of the search paths.
Value readJsonResource(std::string_view path);

// On one line. Number keys become texts, which the binder reads back as numbers.
std::string toJson(const Value& value);
