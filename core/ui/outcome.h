#pragma once
// The result of an operation that reports its own failure where it happens
// (through the prompter), so that its caller only needs to know whether it
// was done. The values keep the box's convention: 1 success, 0 failure.

namespace cf {

enum class [[nodiscard]] Outcome : int{Failed = 0, Done = 1};

constexpr bool done(Outcome o) {
    return o == Outcome::Done;
}
constexpr bool failed(Outcome o) {
    return o == Outcome::Failed;
}
constexpr Outcome outcomeOf(bool ok) {
    return ok ? Outcome::Done : Outcome::Failed;
}

} // namespace cf
