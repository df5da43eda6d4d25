#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Stackfall {

// Reading the run's JSON back: one field at a time, with "field: what" when it is missing or of the wrong
// kind, so a broken shard file is named down to the field.
class SimJson {
public:
    template <class T>
    static bool Read(const nlohmann::json& json, const char* field, T& out, std::string& error) {
        const auto it = json.find(field);
        if (it == json.end()) {
            error = std::string(field) + ": missing";
            return false;
        }
        try {
            out = it->get<T>();
        } catch (const nlohmann::json::exception&) {
            error = std::string(field) + (std::is_same_v<T, std::string> ? ": not a string" : ": of the wrong kind");
            return false;
        }
        return true;
    }
};

}  // namespace Stackfall
