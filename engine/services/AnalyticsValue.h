#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One named value of an analytics event: text, a whole number, a number or a switch; or none, which
// senders use for "no value" and which is never sent.
class AnalyticsValue {
public:
    using Variant = std::variant<std::monostate, bool, int64_t, float, std::string>;

    AnalyticsValue() = default;
    AnalyticsValue(std::nullptr_t) {}
    AnalyticsValue(bool value) : value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsValue(T value) : value_(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    AnalyticsValue(T value) : value_(static_cast<float>(value)) {}
    AnalyticsValue(const char* text) {
        if (text) value_ = std::string(text);
    }
    AnalyticsValue(std::string text) : value_(std::move(text)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    const Variant& value() const { return value_; }
    // For logs and tests: text as written, numbers in their shortest round-trip form, "none" for none.
    std::string ToString() const;

    bool operator==(const AnalyticsValue& other) const = default;

private:
    Variant value_;
};

}  // namespace engine
