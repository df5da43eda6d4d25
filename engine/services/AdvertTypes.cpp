/*
 * Turns the advert enums into text and back, and answers what the simulation has set for a
 * placement. Outcome names go through one table in both directions, so parsing and printing cannot
 * drift apart.
 */
#include "engine/services/AdvertTypes.h"

#include <algorithm>

namespace engine {
namespace {

struct OutcomeName {
    AdvertOutcome outcome;
    std::string_view name;
};

// A new outcome needs a row here, or it fails to parse and prints as unknown.
constexpr OutcomeName OUTCOME_NAMES[] = {
    {AdvertOutcome::Completes, "completes"},
    {AdvertOutcome::Skipped, "skipped"},
    {AdvertOutcome::FailsToLoad, "fails-to-load"},
    {AdvertOutcome::FailsToShow, "fails-to-show"},
};

}  // namespace

// The match is exact, including case: "skipped" is found, "Skipped" gives nullopt.
std::optional<AdvertOutcome> ParseAdvertOutcome(std::string_view text) {
    for (const OutcomeName& entry : OUTCOME_NAMES) {
        if (entry.name == text) return entry.outcome;
    }
    return std::nullopt;
}

std::string_view AdvertOutcomeName(AdvertOutcome outcome) {
    for (const OutcomeName& entry : OUTCOME_NAMES) {
        if (entry.outcome == outcome) return entry.name;
    }
    return "unknown";
}

std::string_view BannerPositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopCenter:
            return "TopCenter";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomCenter:
            return "BottomCenter";
        case BannerPosition::BottomRight:
            return "BottomRight";
        case BannerPosition::Center:
            return "Center";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "BottomCenter";
}

// The placement's own entry wins; without one the general outcome applies.
AdvertOutcome AdvertSimulation::OutcomeFor(const std::string& placementId) const {
    auto it = outcomeByPlacement.find(placementId);
    return it != outcomeByPlacement.end() ? it->second : outcome;
}

bool AdvertSimulation::HasPlacement(const std::string& placementId) const {
    // An exact search through the list; an empty list knows no placement.
    return std::find(placements.begin(), placements.end(), placementId) != placements.end();
}

}  // namespace engine
