#pragma once

namespace Utils {

// A damped spring value that makes a rope wobble; its owner steps it once a frame.
class Spring {
 public:
  void Update(float deltaTime);
  // Back to rest at 0; strength, damper and target stay.
  void Reset() {
    velocity_ = 0.0f;
    value_ = 0.0f;
  }
  void SetValue(float value) { value_ = value; }
  void SetTarget(float target) { target_ = target; }
  void SetDamper(float damper) { damper_ = damper; }
  void SetStrength(float strength) { strength_ = strength; }
  void SetVelocity(float velocity) { velocity_ = velocity; }
  float Value() const { return value_; }
  float Velocity() const { return velocity_; }

 private:
  float strength_ = 0.0f;
  float damper_ = 0.0f;
  float target_ = 0.0f;
  float velocity_ = 0.0f;
  float value_ = 0.0f;
};

}  // namespace Utils
