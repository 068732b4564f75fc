/*
 * Resolves a model's name to its kind by an exact, case-sensitive match; any other name gives
 * nullptr, which callers must check before use.
 */
#include "events/OrbitModels.h"

#include <utility>

#include "events/ListingModel.h"
#include "events/Sgp4Model.h"

namespace tav {

const OrbitModelKind* OrbitModelNamed(std::string_view name) {
    const std::pair<std::string_view, const OrbitModelKind*> models[] = {
        {"sgp4", &Sgp4ModelKind()},
        {"tav", &ListingModelKind()},
    };
    for (const auto& [option, kind] : models) {
        if (name == option) return kind;
    }
    return nullptr;
}

}  // namespace tav
