// MixerCore: command hand-over, voice mixing and the output limiter.
#include "platform/audio/MixerCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below the knee the mix passes unchanged (so volumes scale exactly); above it, peaks bend
// smoothly towards full scale instead of clipping hard.
constexpr float kKnee = 0.8f;

// Example: 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.952. The curve leaves the knee with slope 1,
// so there is no kink where the two parts meet, and copysign gives negative peaks the same bend.
float SoftClip(float x) {
  const float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  const float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
  return std::copysign(bent, x);
}

}  // namespace

MixerCore::MixerCore(int sampleRate) : _sampleRate(sampleRate) {
  // Both lists of a swapped pair get the same room, because swapping exchanges their buffers
  // between the threads. Within these sizes the audio thread appends without allocating.
  _pending.reserve(64);
  _taking.reserve(64);
  _voices.reserve(kMaxVoices);
  _retired.reserve(kMaxVoices);
  _finished.reserve(kMaxVoices);
  _collecting.reserve(kMaxVoices);
}

void MixerCore::Post(MixerCommand command) {
  {
    std::lock_guard guard(_lock);
    _pending.push_back(std::move(command));
    // _collecting is empty before each swap, since both callers clear it afterwards, so _finished
    // comes back empty with its buffer kept.
    _collecting.swap(_finished);  // so finished voices do not pile up if nobody calls Collect
  }
  _collecting.clear();
}

int MixerCore::Collect() {
  {
    std::lock_guard guard(_lock);
    _collecting.swap(_finished);
  }
  _collecting.clear();  // the clips' last owners may be these voices: free them on this thread
  // Reading and zeroing in one atomic step keeps a drop counted in between from being lost.
  // Refused main plays count here as well as one-shots.
  return _dropped.exchange(0, std::memory_order_relaxed);
}

// The buffer is zeroed first because voices add to it. Master volume applies before the limiter: a
// sum of 1.5 at master 0.5 is 0.75, below the knee, and passes unbent.
void MixerCore::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  Step(out.data(), static_cast<int>(out.size() / 2));
  const float master = _master.load(std::memory_order_relaxed);
  for (float& sample : out) sample = SoftClip(sample * master);
}

void MixerCore::Skip(int frames) {
  if (frames > 0) Step(nullptr, frames);
}

// Commands are taken before mixing, so a sound posted in time starts at the first frame of this
// block.
void MixerCore::Step(float* out, int frames) {
  TakeCommands();
  for (std::size_t i = 0; i < _voices.size();) {
    Voice& voice = _voices[i];
    // A paused voice never reaches MixVoice, so its position holds, but it still occupies a slot.
    // After Retire the index stays put, because another voice may have moved into it.
    if (!voice.channel->paused.load(std::memory_order_relaxed) && MixVoice(voice, out, frames))
      Retire(i, true);
    else
      ++i;
  }
  _activeVoices.store(static_cast<int>(_voices.size()), std::memory_order_relaxed);

  if (!_retired.empty()) {
    std::lock_guard guard(_lock);
    for (Voice& voice : _retired) _finished.push_back(std::move(voice));
  }
  _retired.clear();
}

void MixerCore::TakeCommands() {
  {
    std::lock_guard guard(_lock);
    // The swap empties _pending under the lock; the commands are then applied in posting order
    // without holding it.
    _taking.swap(_pending);
  }
  for (MixerCommand& command : _taking) Apply(command);
  _taking.clear();
}

void MixerCore::Apply(MixerCommand& command) {
  // Taken before the cases below move command.channel into a voice; that voice then keeps the
  // state alive.
  ChannelState* channel = command.channel.get();
  switch (command.kind) {
    case MixerCommand::Kind::PlayMain: {
      for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].channel.get() == channel && _voices[i].main) {
          // The replaced voice did not run out, so its generation is not reported. Retiring it
          // before the limit check frees its slot, so a channel can replace its main voice even
          // with 256 voices sounding.
          Retire(i, false);
          break;
        }
      if (_voices.size() >= kMaxVoices) {
        // A refused play is reported as already ended, so the channel does not see it as still
        // playing.
        channel->mainEnded.store(command.generation, std::memory_order_release);
        _dropped.fetch_add(1, std::memory_order_relaxed);
        return;
      }
      _voices.push_back({std::move(command.channel), std::move(command.clip), 0, 1, true, command.generation, nullptr});
      return;
    }
    case MixerCommand::Kind::OneShot:
      if (_voices.size() >= kMaxVoices) {
        // Counted as ended although it never sounded, so one-shots posted and one-shots ended
        // still balance.
        channel->oneShotsEnded.fetch_add(1, std::memory_order_release);
        _dropped.fetch_add(1, std::memory_order_relaxed);
        return;
      }
      _voices.push_back({std::move(command.channel), std::move(command.clip), 0, command.scale, false, 0, nullptr});
      return;
    case MixerCommand::Kind::StopAll:
      for (std::size_t i = 0; i < _voices.size();) {
        if (_voices[i].channel.get() == channel)
          Retire(i, false);
        else
          ++i;
      }
      return;
  }
}

// Reports the end, then removes the voice by moving the last one into its slot: retiring index 1
// of 4 puts voice 3 there. Order does not matter to a sum. The counters must be written before the
// move, which empties voice.channel.
void MixerCore::Retire(std::size_t index, bool ranOut) {
  Voice& voice = _voices[index];
  if (!voice.main)
    voice.channel->oneShotsEnded.fetch_add(1, std::memory_order_release);
  else if (ranOut)
    voice.channel->mainEnded.store(voice.generation, std::memory_order_release);
  _retired.push_back(std::move(voice));
  if (index + 1 != _voices.size()) _voices[index] = std::move(_voices.back());
  _voices.pop_back();
}

bool MixerCore::MixVoice(Voice& voice, float* out, int frames) {
  const int length = voice.clip->FrameCount();
  // An empty clip ends at once, even when looping; otherwise every chunk below would be 0 and the
  // loop would never finish.
  if (length == 0) return true;
  const float* source = voice.clip->Frames();
  // Opened only when samples are wanted, so Skip opens nothing. MixInto is given the position each
  // time, so a voice that was skipped first starts from the right frame.
  if (out && voice.clip->IsStreamed() && !voice.stream) voice.stream = voice.clip->OpenStream();
  // An index past the last group falls back to the last one: 5 reads group 1.
  const int group = std::min<int>(voice.channel->group.load(std::memory_order_relaxed), static_cast<int>(_groups.size()) - 1);
  const float gain = voice.channel->volume.load(std::memory_order_relaxed) * voice.scale * GroupVolume(group);
  const bool loop = voice.main && voice.channel->loop.load(std::memory_order_relaxed);
  int written = 0;
  while (written < frames) {
    // Ends at the block or the clip, whichever comes first. With length 100, position 90 and 30
    // frames, a looping voice mixes 10 frames, wraps to 0 and mixes 20 more. Position is below
    // length on entry, so a chunk is at least 1.
    const int chunk = std::min(frames - written, length - voice.position);
    if (out) {
      float* to = out + static_cast<std::ptrdiff_t>(written) * 2;
      if (source) {
        const float* from = source + static_cast<std::ptrdiff_t>(voice.position) * 2;
        for (int k = 0; k < chunk * 2; ++k) to[k] += from[k] * gain;
      } else if (voice.stream) {
        voice.stream->MixInto(to, voice.position, chunk, gain);
      }
    }
    written += chunk;
    voice.position += chunk;
    if (voice.position >= length) {
      if (!loop) return true;
      voice.position = 0;  // the frame after the last is the first: no gap, no click
    }
  }
  return false;
}

}  // namespace engine
