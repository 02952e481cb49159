/*
 * Turns the lifecycle hooks of components into lines of one text list, so a test can compare the
 * order of calls across several objects.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace Testing {

// A behaviour that writes "<label>.<Hook>" to a shared journal for each hook it gets.
class Recorder : public Engine::Behaviour {
 public:
  // The journal is held by reference and must outlive the recorder, including its OnDestroy.
  Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // The line is written before the callback runs, so whatever the callback sets off appears after
  // it in the journal. An unset callback is skipped.
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace Testing
