#pragma once

#include <optional>
#include <utility>
#include <variant>

namespace quelmar {

/// Why something that is expected to fail now and then did.
enum class Error {
    NotFound,
    AlreadyExists,
    ReadFailed,
    WriteFailed,
    DiskFull,
    BadData,
    Cancelled,
};

/// A value, or the reason why there is none. A function returns either as it stands.
template <typename Value = void, typename Reason = Error>
class [[nodiscard]] Result {
public:
    Result(const Value& value) : outcome_(std::in_place_index<0>, value) {}
    Result(Value&& value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    Result(Reason reason) : outcome_(std::in_place_index<1>, std::move(reason)) {}

    explicit operator bool() const { return outcome_.index() == 0; }

    Value& operator*() & { return std::get<0>(outcome_); }
    const Value& operator*() const& { return std::get<0>(outcome_); }
    Value operator*() && { return std::get<0>(std::move(outcome_)); }
    Value* operator->() { return &**this; }
    const Value* operator->() const { return &**this; }

    Value valueOr(Value fallback) && { return *this ? *std::move(*this) : std::move(fallback); }

    const Reason& error() const { return std::get<1>(outcome_); }
    bool failedWith(const Reason& reason) const { return !*this && error() == reason; }

private:
    std::variant<Value, Reason> outcome_;
};

/// Success (`return {};`), or the reason for the failure.
template <typename Reason>
class [[nodiscard]] Result<void, Reason> {
public:
    Result() = default;
    Result(Reason reason) : failure_(std::move(reason)) {}

    explicit operator bool() const { return !failure_; }

    const Reason& error() const { return failure_.value(); }
    bool failedWith(const Reason& reason) const { return failure_ == reason; }

private:
    std::optional<Reason> failure_;
};

} // namespace quelmar
