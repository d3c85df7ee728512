#include "engine/core/ComponentList.h"

#include <utility>

#include "engine/core/Component.h"

namespace engine {

ComponentList::~ComponentList() {
  // First to last, each emptied before its component goes: a destructor that looks through its
  // object's components meets no component already freed.
  for (Owned& c : *this) c.reset();
  freeStorage();
}

void ComponentList::freeStorage() {
  if (onHeap()) {
    delete[] storage_.heap;
  } else {
    for (Owned& c : storage_.inlined) c.~Owned();
  }
}

void ComponentList::push_back(Owned component) {
  if (size_ == capacity_) grow();
  data()[size_++] = std::move(component);
}

void ComponentList::grow() {
  const uint32_t capacity = capacity_ * 2;
  Owned* moved = new Owned[capacity];
  for (uint32_t i = 0; i < size_; ++i) moved[i] = std::move(data()[i]);
  freeStorage();
  storage_.heap = moved;
  capacity_ = capacity;
}

}  // namespace engine
