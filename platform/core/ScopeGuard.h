#pragma once
// Restore-on-exit, the one way the program does it: a guard puts things
// back however its scope is left (return, EParseError, bad_alloc).
//
//   TScopedValue<bool> busy(painting_, true);   // painting_ restored at scope end
//   TScopeExit restore([&] { SetScreenCursor(old); });
//
// The restoring call runs in a destructor, so it must not throw; a restore
// that runs the owner's event handlers is written out with try/catch instead.

#include <utility>

namespace plat {

template <typename F>
class TScopeExit {
 public:
  explicit TScopeExit(F call) : call_(std::move(call)) {}
  ~TScopeExit() { call_(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F call_;
};

// Gives a variable a value for the length of a scope and puts the old value
// back after.
template <typename T>
class TScopedValue {
 public:
  TScopedValue(T& variable, T value) : variable_(variable), saved_(variable) {
    variable_ = std::move(value);
  }
  ~TScopedValue() { variable_ = std::move(saved_); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

 private:
  T& variable_;
  T saved_;
};

}  // namespace plat
