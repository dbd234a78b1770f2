// Frame statistics: the percentiles, the share of wall time in slow frames and the JSON the
// game writes for --stats.
#include "platform/app/FramePacer.h"
#include "platform/app/FrameStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

std::vector<FrameSample> Frames(std::initializer_list<double> frameMs) {
  std::vector<FrameSample> samples;
  for (double ms : frameMs) samples.push_back({ms, ms / 10, ms / 2, 10, 1000});
  return samples;
}

}  // namespace

TEST(FrameStats, PercentilesAreNearestRankAndSlowSharesWeighTime) {
  // 98 smooth frames, one over 16.67 ms and one over 33.3 ms.
  std::vector<FrameSample> samples = Frames({});
  for (int i = 0; i < 98; ++i) samples.push_back({10, 1, 5, 20, 100});
  samples.push_back({20, 2, 15, 30, 300});
  samples.push_back({40, 4, 35, 40, 500});
  const FrameSummary s = FrameSummary::Of(samples);
  EXPECT_EQ(s.frames, 100);
  EXPECT_DOUBLE_EQ(s.frameMs.p50, 10);
  EXPECT_DOUBLE_EQ(s.frameMs.p95, 10);
  EXPECT_DOUBLE_EQ(s.frameMs.p99, 20);
  EXPECT_DOUBLE_EQ(s.frameMs.max, 40);
  // Of 1 040 ms, 60 ms were in frames over 16.67 ms and 40 ms in frames over 33.3 ms.
  EXPECT_DOUBLE_EQ(s.slowShare16, 60.0 / 1040);
  EXPECT_DOUBLE_EQ(s.slowShare33, 40.0 / 1040);
  EXPECT_DOUBLE_EQ(s.simMs.mean, (98 + 2 + 4) / 100.0);
  EXPECT_DOUBLE_EQ(s.simMs.p99, 2);
  EXPECT_DOUBLE_EQ(s.drawCalls.max, 40);
  EXPECT_DOUBLE_EQ(s.triangles.mean, (9800 + 300 + 500) / 100.0);
}

TEST(FrameStats, ExactlyOneRefreshIsNotSlowAndNoFramesGiveZeros) {
  const FrameSummary onTime = FrameSummary::Of(Frames({1000.0 / 60, 1000.0 / 60}));
  EXPECT_EQ(onTime.slowShare16, 0);
  const FrameSummary none = FrameSummary::Of({});
  EXPECT_EQ(none.frames, 0);
  EXPECT_EQ(none.frameMs.max, 0);
  EXPECT_EQ(none.slowShare16, 0);
}

TEST(FrameStats, JsonHasEveryKeyWithItsParts) {
  FrameStats stats(FrameStats::Clock::now());
  for (const FrameSample& s : Frames({12, 14, 50})) stats.Add(s);
  stats.MarkFirstFrame();
  stats.MarkPlayable();
  const auto json = nlohmann::json::parse(stats.ToJson());
  EXPECT_EQ(json.at("frames"), 3);
  for (const char* key : {"p50", "p95", "p99", "max"}) EXPECT_TRUE(json.at("frame_ms").at(key).is_number()) << key;
  for (const char* key : {"sim_ms", "draw_ms"}) {
    EXPECT_TRUE(json.at(key).at("mean").is_number()) << key;
    EXPECT_TRUE(json.at(key).at("p99").is_number()) << key;
  }
  for (const char* key : {"draw_calls", "triangles"}) {
    EXPECT_TRUE(json.at(key).at("mean").is_number()) << key;
    EXPECT_TRUE(json.at(key).at("max").is_number_integer()) << key;
  }
  EXPECT_DOUBLE_EQ(json.at("slow_share_16ms").get<double>(), 0.65789);  // 50 of 76 ms, 5 decimals
  EXPECT_GT(json.at("peak_rss_mb").get<double>(), 1);
  EXPECT_GE(json.at("first_frame_ms").get<double>(), 0);
  EXPECT_GE(json.at("playable_ms").get<double>(), json.at("first_frame_ms").get<double>());
  EXPECT_EQ(json.size(), 11u);
}

TEST(FrameStats, TheOverlayShowsOnlyTheLastTwoSeconds) {
  FrameStats stats;
  stats.Add({500, 0, 0, 0, 0});  // a stall long ago
  for (std::size_t i = 0; i < FrameStats::kLiveFrames; ++i) stats.Add({16, 0, 0, 0, 0});
  EXPECT_DOUBLE_EQ(stats.LiveSummary().frameMs.max, 16);
  EXPECT_DOUBLE_EQ(stats.Summary().frameMs.max, 500);
  EXPECT_NE(stats.OverlayText().find("frame_ms p50 16.00"), std::string::npos) << stats.OverlayText();
}

TEST(FramePacer, DeadlinesStayOnTheScheduleAndALongStallRestartsIt) {
  using namespace std::chrono;
  FramePacer pacer;
  const auto t0 = FramePacer::Clock::now();
  const auto period = duration_cast<FramePacer::Clock::duration>(duration<double>(0.01));
  EXPECT_EQ(pacer.NextDeadline(t0, 100), t0 + period);
  // Woken late from the first wait: the second deadline is still two periods from the start.
  EXPECT_EQ(pacer.NextDeadline(t0 + period + milliseconds(3), 100), t0 + 2 * period);
  // A frame that ends after its deadline does not wait.
  const auto late = t0 + 3 * period + milliseconds(5);
  EXPECT_EQ(pacer.NextDeadline(late, 100), late);
  // After a stall of many periods the schedule starts again from the stall's end.
  const auto stalled = t0 + seconds(1);
  EXPECT_EQ(pacer.NextDeadline(stalled, 100), stalled + period);
}
