#pragma once
// EParseError: the lexer met mark-up it cannot get past (a comment still
// open at the end of the page). The builder catches it and keeps what it had
// built so far.

#include <stdexcept>

class EParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
