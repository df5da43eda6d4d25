/*
 * Picks the text by visiting the variant with one overload for each alternative it can hold. A
 * float goes through ToLogString, and text comes back unquoted, so the string "true" and the
 * switch true print alike.
 */
#include "engine/services/AnalyticsValue.h"

#include "engine/core/Log.h"

namespace engine {

std::string AnalyticsValue::ToString() const {
    struct Printer {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return ToLogString(f); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Printer{}, value_);
}

}  // namespace engine
