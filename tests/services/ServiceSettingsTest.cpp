// The build's service settings as shipped: read without an error, with keys of the forms the
// services accept (a key of another form would quietly leave its service off).
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace {

TEST(ServiceSettings, TheShippedSettingsAreReadAndTheirKeysHaveTheirForms) {
  auto log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  spdlog::default_logger()->sinks().push_back(log);
  engine::Runtime runtime;
  engine::Resources resources{CITRUS_CONTENT_DIR};
  runtime.Provide(&resources);
  const game::ServiceSettings settings = game::ServiceSettings::Load(runtime);
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
  EXPECT_TRUE(log->last_formatted().empty()) << log->last_formatted().front();
  EXPECT_TRUE(game::ServiceSettings::IsMediationAppKey(settings._mediationAppKey));
  EXPECT_TRUE(game::ServiceSettings::IsAttributionApiKey(settings._attributionApiKey));
  EXPECT_FALSE(settings.inter_adid_android.empty());
  EXPECT_FALSE(settings.reward_adid_android.empty());
  EXPECT_EQ(settings._storePageUrl.rfind("https://", 0), 0u);
}

}  // namespace
