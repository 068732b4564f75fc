#pragma once
// The orbit models --model names, in one place: a new model is one new kind and one line here.

#include <string_view>

#include "model/OrbitModel.h"

namespace tav {

// The kind --model names ("sgp4", "tav"); none for a name no model has.
const OrbitModelKind* OrbitModelNamed(std::string_view name);

}  // namespace tav
