/*
 * Counts each contact start and end of its object and logs those that the speed threshold lets
 * through.
 */
#include "platform/app/ContactLogger.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace engine {

REGISTER_COMPONENT(ContactLogger);

void ContactLogger::OnContactEnter(const Contact& contact) {
  ++_enters;
  // The test is strict, so at the default 0 a contact of speed 0 is still logged.
  if (contact.relativeSpeed < _minimumSpeed) return;
  Log::Info("[{:7.3f}s] {} hit {} at {:.2f} m/s", GetTime().GameTime(), GetObject().Name(),
            contact.other ? contact.other->Name() : "?", contact.relativeSpeed);
}

void ContactLogger::OnContactExit(const Contact& contact) {
  ++_exits;
  // Any positive threshold silences every exit line.
  if (_minimumSpeed > 0) return;
  Log::Info("[{:7.3f}s] {} left {}", GetTime().GameTime(), GetObject().Name(), contact.other ? contact.other->Name() : "?");
}

}  // namespace engine
