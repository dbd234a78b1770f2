// CharacterControl: the ground below — distance, contacts with the street and objects, the
// landing after a jump or a fall, the knock-down landing and getting up again.
#include "fighter/CharacterControl.h"

#include "config/Config.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Seconds after a landing touch by which a fall is over in the animator too.
constexpr float kLongestLanding = 0.5f;

}  // namespace

float CharacterControl::DistanceToGround() const {
  const engine::Vec3 origin = GetObject().Position() + engine::Vec3(0, 0.2f, 0);
  auto hit = engine::PhysicsWorld::Of(GetScene())
                 .Raycast(origin, engine::Vec3(0, -1, 0), 10.0f, engine::Layers::Bit(EnvironmentLayer));
  return hit ? hit->distance : 0.0f;
}

void CharacterControl::OnContactEnter(const engine::Contact& contact) {
  if (_dontRun || _state == AnimStates::DEATH || !contact.other) return;
  engine::Object& other = *contact.other;
  if (other.Layer() == EnvironmentLayer) {
    switch (_state) {
      case AnimStates::JUMP:
      case AnimStates::AIR:
      case AnimStates::ATTACK:
      case AnimStates::JUMPATTACK:
        ShowDustEffectLand();
        PlayVoice("Land");
        SetAnimBool("Col2Ground", true);
        SetAnimBool("JumpAttacking", false);
        // Off an edge in the tail of a strike, the body may land before its fall has begun
        // in the animator: the landing state that brings it back to IDLE then never plays.
        if (_state == AnimStates::AIR) {
          CancelInvoke("LandStuckFall");
          Invoke("LandStuckFall", kLongestLanding, [this] {
            if (_state == AnimStates::AIR && DistanceToGround() < 0.3f) ToIDLE();
          });
        }
        return;
      case AnimStates::KNOCKINGDOWN:
        // The flight ends: a last slide along the blow, then the same landing as KnockDown.
        AddForce(engine::Vec2(_knockDownForce * 1.3f, 0));
        KnockDown();
        return;
      default:
        break;
    }
  }
  if (other.Layer() == DestroyableObjectLayer) {
    switch (_state) {
      case AnimStates::JUMP:
      case AnimStates::AIR:
        // A jumping fighter smashes what it lands on or runs into.
        BreakObject(other, _direction);
        break;
      case AnimStates::KNOCKINGDOWN:
        // The pieces fly back toward the side the fighter came from.
        BreakObject(other, -_direction);
        break;
      case AnimStates::IDLE:
        if (_enemyControl) {
          if (!_enemyControl->_canLift || GetRandom().Range(0, 2) == 1)
            PunchCombo();
          else
            GrabCombo();
        }
        break;
      default:
        break;
    }
  }
}

void CharacterControl::OnContactExit(const engine::Contact& contact) {
  if (_dontRun || _state == AnimStates::DEATH || !contact.other) return;
  if (contact.other->Layer() != EnvironmentLayer) return;
  if (_state == AnimStates::KNOCKINGDOWN || _state == AnimStates::JUMP) {
    SetAnimBool("Col2Ground", false);
  } else if (_state == AnimStates::IDLE && DistanceToGround() > 1) {
    // Walked off an edge.
    _state = AnimStates::AIR;
    SetAnimBool("Col2Ground", false);
  }
}

void CharacterControl::AddForce(const engine::Vec2& force) {
  if (!_myRigidbody) return;
  const float s = GetTime().FixedDeltaTime() * Config::FORCE_MULTIPLYER;
  _myRigidbody->SetVelocity(engine::Vec3(0));
  _myRigidbody->AddForce(engine::Vec3(0, force.y * s, force.x * static_cast<float>(_attackDirection) * s));
}

void CharacterControl::KnockDown() {
  if (_state == AnimStates::KNOCKDOWN) return;
  _state = AnimStates::KNOCKDOWN;
  _iamGrabbed = false;
  ShowDustEffectLand();
  PlaySFX("Drop");
  PlayVoice("Land");
  StandUpInvoke(_standUpTime);
  SetAnimBool("Col2Ground", true);
  SetAnimBool("JumpAttacking", false);
  ShakeCamera(0.3f);
}

void CharacterControl::StandUp() {
  switch (_state) {
    case AnimStates::JUMP:
    case AnimStates::AIR:
    case AnimStates::KNOCKINGDOWN:
    case AnimStates::JUMPATTACK:
    case AnimStates::DEATH:
      return;
    default:
      break;
  }
  if (_playerControl) _playerControl->MakeInaktive(0.5f);
  _state = AnimStates::STANDINGUP;
  SetAnimBool("StandUp", true);
}

void CharacterControl::StandUpInvoke(float time) {
  CancelInvoke("StandUp");
  Invoke("StandUp", time, [this] { StandUp(); });
}

void CharacterControl::CancelStandUpInvoke() { CancelInvoke("StandUp"); }

}  // namespace game
