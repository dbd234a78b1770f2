// ReviewDialog: the local review service's dialog — "Enjoying Citrus Brawl?", with "Rate it"
// (opens the game's page) and "Not now". It waits for the player over the screen it opened on,
// which goes on beneath it (the menu fades in, a result screen stays as it is).
//
// Life: made by LocalReview on a root object of the scene on screen; the object goes when the
// player answers. A dialog whose scene goes first counts as "Not now".
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>

namespace game {

class ReviewDialog : public engine::Component {
public:
  COMPONENT_TYPE(ReviewDialog)
  static constexpr int kSortOrder = 55;  // over the panels, under a sponsor break

  // Builds the dialog on this object; `onClosed` is told once, with whether "Rate it" was chosen.
  void Begin(std::string storePageUrl, std::function<void(bool rated)> onClosed);
  void Rate();    // opens the game's page, then closes
  void NotNow();  // closes
  void OnDisable() override;

private:
  void Close(bool rated, bool removeDialog);

  std::string _storePageUrl;              // the game's page (http or https)
  std::function<void(bool)> _onClosed;    // told once
  bool _closed = false;
};

}  // namespace game
