#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/services/JsonCodec.h"
#include "engine/services/JsonError.h"

namespace engine {

// Records as JSON text: written as one compact object in declaration order; read into an existing record.
class JsonRecord {
public:
    // Throws JsonError when the record cannot be written (a string that is not UTF-8).
    template <JsonRecordType T>
    static std::string ToJson(const T& record, int indent = -1) {
        return Dump(JsonCodec<T>::Write(record), indent);
    }

    // Fills `record` from `text`: members matched by name, unknown ones ignored, missing ones left as they
    // were. On failure (not JSON, not an object, a member of the wrong type) returns false with `error`
    // naming the member, and leaves a copyable record as it was.
    template <JsonRecordType T>
    static bool FromJson(T& record, std::string_view text, std::string& error) {
        Json j;
        if (!Parse(text, j, error)) return false;
        return FromJsonValue(record, j, error);
    }

    template <JsonRecordType T>
    static bool FromJsonValue(T& record, const Json& j, std::string& error, const std::string& path = "") {
        if constexpr (std::is_copy_assignable_v<T>) {
            T copy = record;
            if (!JsonCodec<T>::Read(j, copy, error, path)) return false;
            record = std::move(copy);
            return true;
        } else {
            return JsonCodec<T>::Read(j, record, error, path);
        }
    }

    // Parses JSON text; false with the parser's message (position included) when it is not JSON.
    static bool Parse(std::string_view text, Json& out, std::string& error);
    static std::string Dump(const Json& j, int indent = -1);
};

}  // namespace engine
