/*
 * Maps C++ values to JSON and back, with the codec chosen at compile time from the type. The
 * sequence and record codecs call the codecs of their elements and members, so nested data is
 * walked recursively. Read checks the JSON type first, adds one step to the path at each level,
 * and on the first failure returns false up the whole chain with a single message. Value and
 * sequence codecs assign their output only on success, while the record codec fills fields in
 * place and leaves any rollback to its caller.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/services/JsonEnumNames.h"
#include "engine/services/JsonField.h"
#include "engine/services/JsonPath.h"

namespace engine {

// Objects keep their members in insertion order, which is the declaration order of the record's fields.
using Json = nlohmann::ordered_json;

// Asks only that JsonFields() can be called on the type without an object. Its result must also
// work with std::apply, which shows up as an error only when the codec is instantiated.
template <class T>
concept JsonRecordType = requires {
    T::JsonFields();
};

// How one C++ type maps to a JSON value. Read fails (false, with `error` naming `path`) on a value of the
// wrong type and leaves nothing else changed. Specialise it for further types.
template <class T, class Enable = void>
struct JsonCodec;

namespace json_detail {

// The library's type name is "number" for whole and fractional values alike, so 1.5 read as an
// integer reports "found number".
inline std::string Found(const Json& j) {
    return std::string(", found ") + j.type_name();
}

template <class Int>
bool ReadInteger(const Json& j, Int& out, std::string& error, const std::string& path, const char* what) {
    // A number written with a fraction or exponent is stored as floating point, so 1.0 is refused
    // although it is whole.
    if (!j.is_number_integer())
        return JsonPath::Fail(error, path, std::string("expected ") + what + Found(j));
    // The parser stores non-negative integers as unsigned and negative ones as signed, and each
    // kind is compared in its own type. Read as int64_t, 18446744073709551615 would wrap to -1 and
    // seem to fit. For int32_t, 2147483648 is compared with 2147483647 and refused.
    bool fits = j.is_number_unsigned()
                    ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Int>::max())
                    : j.get<int64_t>() >= std::numeric_limits<Int>::min() &&
                          j.get<int64_t>() <= std::numeric_limits<Int>::max();
    if (!fits) return JsonPath::Fail(error, path, std::string("number out of range for ") + what);
    out = j.is_number_unsigned() ? static_cast<Int>(j.get<uint64_t>()) : static_cast<Int>(j.get<int64_t>());
    return true;
}

}  // namespace json_detail

template <>
struct JsonCodec<bool> {
    static Json Write(bool value) { return value; }
    static bool Read(const Json& j, bool& out, std::string& error, const std::string& path) {
        if (!j.is_boolean())
            return JsonPath::Fail(error, path, "expected true or false" + json_detail::Found(j));
        out = j.get<bool>();
        return true;
    }
};

template <>
struct JsonCodec<int32_t> {
    static Json Write(int32_t value) { return value; }
    static bool Read(const Json& j, int32_t& out, std::string& error, const std::string& path) {
        return json_detail::ReadInteger(j, out, error, path, "a 32-bit integer");
    }
};

template <>
struct JsonCodec<int64_t> {
    static Json Write(int64_t value) { return value; }
    static bool Read(const Json& j, int64_t& out, std::string& error, const std::string& path) {
        return json_detail::ReadInteger(j, out, error, path, "a 64-bit integer");
    }
};

template <>
struct JsonCodec<float> {
    // Widening to double is exact, so narrowing on the way back restores the same float. The
    // library dumps NaN and infinity as null, which Read refuses.
    static Json Write(float value) { return static_cast<double>(value); }
    static bool Read(const Json& j, float& out, std::string& error, const std::string& path) {
        if (!j.is_number()) return JsonPath::Fail(error, path, "expected a number" + json_detail::Found(j));
        const double value = j.get<double>();
        // The negated comparison also catches NaN, for which every ordering test is false. A value
        // such as 1e39 fits a double but exceeds FLT_MAX, and casting it to float would be
        // undefined.
        if (!(std::fabs(value) <= FLT_MAX))
            return JsonPath::Fail(error, path, "number out of range for a float");
        out = static_cast<float>(value);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static Json Write(const std::string& value) { return value; }
    static bool Read(const Json& j, std::string& out, std::string& error, const std::string& path) {
        if (!j.is_string()) return JsonPath::Fail(error, path, "expected a string" + json_detail::Found(j));
        out = j.get<std::string>();
        return true;
    }
};

// Four numbers: red, green, blue, alpha.
template <>
struct JsonCodec<Color> {
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static bool Read(const Json& j, Color& out, std::string& error, const std::string& path) {
        if (!j.is_array() || j.size() != 4) {
            return JsonPath::Fail(error, path,
                                  "expected a colour as [red, green, blue, alpha]" + json_detail::Found(j));
        }
        // Channels are gathered here first, so a bad fourth number leaves `out` untouched.
        float channels[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!JsonCodec<float>::Read(j[i], channels[i], error, JsonPath::Element(path, i))) return false;
        }
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
};

// Whether names are declared for E decides the JSON form in both directions. Adding names to an
// enumeration that was stored as integers makes the stored values unreadable, because ReadName
// accepts strings only.
template <class E>
struct JsonCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;

    static Json Write(E value) {
        if constexpr (HasJsonEnumNames<E>) {
            for (const auto& [v, name] : JsonEnumNames<E>::names) {
                if (v == value) return name;
            }
        }
        // Reached for enumerations without names and for values missing from the list. Since
        // ReadName does not take integers, a value that has to be read back needs an entry in
        // names.
        return static_cast<Underlying>(value);
    }

    static bool Read(const Json& j, E& out, std::string& error, const std::string& path) {
        if constexpr (HasJsonEnumNames<E>) {
            return ReadName(j, out, error, path);
        } else {
            Underlying raw{};
            if (!json_detail::ReadInteger(j, raw, error, path, "an enumeration value")) return false;
            // Only the range of the underlying type has been checked, not whether an enumerator
            // exists: with uint8_t underneath, 300 is refused but 200 is accepted.
            out = static_cast<E>(raw);
            return true;
        }
    }

private:
    // Compares names exactly, case included, and the first match wins. The list of expected names
    // grows during the search and is used only when nothing matches.
    static bool ReadName(const Json& j, E& out, std::string& error, const std::string& path) {
        std::string expected;
        for (const auto& [v, name] : JsonEnumNames<E>::names) {
            if (j.is_string() && j.get<std::string>() == name) {
                out = v;
                return true;
            }
            expected += expected.empty() ? name : std::string(", ") + name;
        }
        std::string found =
            j.is_string() ? ", found \"" + j.get<std::string>() + "\"" : json_detail::Found(j);
        return JsonPath::Fail(error, path, "expected one of " + expected + found);
    }
};

// Arrays: the container is replaced by the array's elements.
template <class Sequence>
struct JsonSequenceCodec {
    using Element = typename Sequence::value_type;

    static Json Write(const Sequence& items) {
        Json j = Json::array();
        for (const Element& item : items) j.push_back(JsonCodec<Element>::Write(item));
        return j;
    }

    static bool Read(const Json& j, Sequence& out, std::string& error, const std::string& path) {
        if (!j.is_array()) return JsonPath::Fail(error, path, "expected an array" + json_detail::Found(j));
        // Elements are read into a separate container, so a failure part way keeps the old
        // contents, and success replaces them rather than appending.
        Sequence items;
        for (size_t i = 0; i < j.size(); ++i) {
            // Each element starts default-constructed, so Element needs a default constructor.
            // Members missing from a record's JSON get its default values, not those of the
            // element formerly at this index.
            items.emplace_back();
            if (!JsonCodec<Element>::Read(j[i], items.back(), error, JsonPath::Element(path, i)))
                return false;
        }
        out = std::move(items);
        return true;
    }
};

// Does not work for std::vector<bool>, whose back() returns a proxy that cannot bind to the bool&
// that Read takes; std::deque<bool> does work.
template <class Element>
struct JsonCodec<std::vector<Element>> : JsonSequenceCodec<std::vector<Element>> {};

template <class Element>
struct JsonCodec<std::deque<Element>> : JsonSequenceCodec<std::deque<Element>> {};

// Records: one member per declared field, in declaration order. Reading matches members by name, ignores
// unknown members and leaves fields without a member as they were.
template <JsonRecordType T>
struct JsonCodec<T> {
    static Json Write(const T& record) {
        Json j = Json::object();
        // The comma fold runs left to right, which gives the members their declared order. Field
        // names must be unique, since a repeated one would overwrite the earlier value.
        std::apply([&](const auto&... field) { ((j[field.name] = WriteField(record, field)), ...); },
                   T::JsonFields());
        return j;
    }

    static bool Read(const Json& j, T& record, std::string& error, const std::string& path) {
        if (!j.is_object()) return JsonPath::Fail(error, path, "expected an object" + json_detail::Found(j));
        // The && fold stops at the first field that fails. Fields read before it keep their new
        // values, which is why JsonRecord::FromJsonValue reads into a copy when T can be copied.
        return std::apply(
            [&](const auto&... field) { return (ReadField(j, record, field, error, path) && ...); },
            T::JsonFields());
    }

private:
    // Owner may be a base of T: a record can list the fields it inherits.
    template <class Owner, class Member>
    static Json WriteField(const T& record, const JsonField<Owner, Member>& field) {
        return JsonCodec<Member>::Write(record.*field.member);
    }

    template <class Owner, class Member>
    static bool ReadField(const Json& j, T& record, const JsonField<Owner, Member>& field, std::string& error,
                          const std::string& path) {
        auto it = j.find(field.name);
        // Only an absent member counts as missing. One present as null goes on to its codec, and
        // the codecs here refuse null.
        if (it == j.end()) return true;
        return JsonCodec<Member>::Read(*it, record.*field.member, error, JsonPath::Member(path, field.name));
    }
};

}  // namespace engine
