#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;

// Answers "is this component a T?" for the component queries with one table look-up per
// component type and asked-for type, so a query over many components does not pay a failed
// dynamic_cast for each of them. Each concrete component type gets a small number on first
// use; each asked-for type keeps a table of answers by that number, filled as types appear.
class TypeMatch {
 public:
  // The component's number, given to its concrete type the first time one is asked about.
  static std::size_t NumberOf(const Component& component);

  template <class T>
  static T* As(Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return &component;  // every component is one
    } else {
      return Lookup<T>(component);
    }
  }

 private:
  enum class Answer : std::uint8_t { Unknown, Yes, No };

  // T is a type some components are and some are not: the answer for the component's type is
  // asked once and kept.
  template <class T>
  static T* Lookup(Component& component) {
    std::vector<Answer>& answers = AnswersFor<T>();
    const std::size_t number = NumberOf(component);
    if (number >= answers.size()) answers.resize(number + 1, Answer::Unknown);
    if (answers[number] == Answer::Unknown)
      answers[number] = dynamic_cast<T*>(&component) != nullptr ? Answer::Yes : Answer::No;
    if (answers[number] == Answer::No) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(&component);
    } else {
      return dynamic_cast<T*>(&component);
    }
  }

  template <class T>
  static std::vector<Answer>& AnswersFor() {
    static std::vector<Answer> answers;
    return answers;
  }
};

}  // namespace Engine
