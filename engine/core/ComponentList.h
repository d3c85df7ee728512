#pragma once
// The components an object owns, in the order they were added. Most objects have one or two (a
// block: its renderer and its collider): those are held in the list itself, with no allocation.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Component;

class ComponentList {
 public:
  using Owned = std::unique_ptr<Component>;

  ComponentList() { new (&storage_.inlined) Owned[inlineCapacity](); }
  ~ComponentList();
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Owned& operator[](size_t i) {
    assert(i < size_);
    return data()[i];
  }
  const Owned& operator[](size_t i) const {
    assert(i < size_);
    return data()[i];
  }
  Owned& back() { return (*this)[size_ - 1]; }
  Owned* begin() { return data(); }
  Owned* end() { return data() + size_; }
  const Owned* begin() const { return data(); }
  const Owned* end() const { return data() + size_; }

  // Moves the list out of its own storage once it outgrows it: references into it do not last.
  void push_back(Owned component);

 private:
  static constexpr uint32_t inlineCapacity = 2;
  bool onHeap() const { return capacity_ > inlineCapacity; }
  Owned* data() { return onHeap() ? storage_.heap : storage_.inlined; }
  const Owned* data() const { return onHeap() ? storage_.heap : storage_.inlined; }
  void grow();
  void freeStorage();

  uint32_t size_ = 0;
  uint32_t capacity_ = inlineCapacity;
  // Members are built and destroyed by hand: inlined while the list fits, heap after.
  union Storage {
    Storage() {}
    ~Storage() {}
    Owned inlined[inlineCapacity];
    Owned* heap;
  } storage_;
};

}  // namespace engine
