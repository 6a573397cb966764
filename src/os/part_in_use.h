// Binds one layer's part of a workspace for the guard's lifetime, then binds
// again the part bound before: how a workspace is put to use.
#pragma once

namespace tolvek {

template <class Part>
class PartInUse {
 public:
  using Use = Part* (*)(Part* part);
  PartInUse(Part& part, Use use) : use_(use), previous_(use(&part)) {}
  ~PartInUse() { use_(previous_); }
  PartInUse(const PartInUse&) = delete;
  PartInUse& operator=(const PartInUse&) = delete;

 private:
  Use use_;
  Part* previous_;
};

}  // namespace tolvek
