// What the checker's fingerprint routine sees of its window.
#pragma once

namespace checker {

class TCheckerForm {
 public:
  virtual ~TCheckerForm() = default;
  // Gives the window its long form (485 by 548, report shown).
  virtual void ShowLongForm() = 0;
};

}  // namespace checker
