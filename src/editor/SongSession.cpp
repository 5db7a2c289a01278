#include "editor/SongSession.h"

#include <algorithm>
#include <filesystem>

#include "editor/Editor.h"
#include "midi/PacingProfile.h"
#include "settings/PlatformFiles.h"
#include "song/SongReader.h"
#include "text/Translated.h"

namespace gsod {

namespace {

// A list to pick from; no song of music has more bars.
constexpr std::size_t kMostBars = 10000;

}  // namespace

SongSession::SongSession(Editor& editor) : editor_(editor) {
  editor_.setSoundListener([this] { editorSoundChanged(); });
}

SongSession::~SongSession() { editor_.setSoundListener(nullptr); }

SongLoad SongSession::load(const std::string& path) { return loadSong(path, EffectCatalog::builtIn()); }

SongResult SongSession::adopt(SongLoad load) {
  if (!load.ok()) return {load.error};
  document_ = std::move(load.document);
  path_ = load.path;
  current_.reset();
  choosePoint(0);
  return {};
}

void SongSession::close() {
  document_.reset();
  path_.clear();
  current_.reset();
  changed();
}

bool SongSession::isModified() const { return document_ && document_->modified(); }

std::string SongSession::songName() const {
  return document_ ? std::filesystem::path(path_).filename().string() : std::string{};
}

std::vector<SongPointView> SongSession::points() const {
  std::vector<SongPointView> views;
  if (!document_) return views;
  for (int i = 0; i < document_->pointCount(); ++i) {
    const std::uint32_t tick = document_->pointTick(i);
    views.push_back({document_->meter().text(tick), document_->summary(i), tick, document_->pointTrack(i),
                     document_->changed(i)});
  }
  return views;
}

void SongSession::choosePoint(int index) {
  if (!document_ || index < 0 || index >= document_->pointCount()) return;
  current_ = index;
  loading_ = true;
  editor_.takeSound(document_->soundAt(index));
  loading_ = false;
  changed();
}

int SongSession::addPointAt(std::uint32_t tick) {
  if (!document_) return -1;
  const int index = document_->addPoint(tick);
  choosePoint(index);
  return index;
}

bool SongSession::removePoint(int index) {
  if (!document_ || index < 0 || index >= document_->pointCount() || !document_->removePoint(index)) return false;
  choosePoint(std::max(0, index - 1));
  return true;
}

std::vector<SongPosition> SongSession::bars() const {
  std::vector<SongPosition> out;
  if (!document_) return out;
  for (std::uint32_t tick : document_->meter().barStarts(endTick(), kMostBars)) out.push_back({tick, positionText(tick)});
  return out;
}

std::string SongSession::positionText(std::uint32_t tick) const {
  return document_ ? document_->meter().text(tick) : std::string{};
}

std::uint32_t SongSession::endTick() const { return document_ ? document_->song().endTick() : 0; }

SongResult SongSession::save() { return saveAs(path_); }

SongResult SongSession::saveAs(const std::string& path) {
  if (!document_) return {translated("SongSession", "No song is open")};
  // A song keeps at least the module's own waits, whatever the live pacing.
  const PacingProfile module = PacingProfile::module();
  const SongBytes written =
      document_->write({module.afterResetMs, module.exclusiveGapMs()}, editor_.moduleDeviceId().byte());
  if (!written.error.empty()) return {withArgs(translated("SongSession", "Cannot save \"%1\": %2"), {path, written.error})};
  const std::vector<std::uint8_t>& bytes = written.bytes;
  const std::string reason = PlatformFiles::replaceFile(path, std::string(bytes.begin(), bytes.end()));
  if (!reason.empty())
    return {withArgs(translated("SongSession", "Cannot save \"%1\": %2"), {path, reason})};
  auto reread = readSong(bytes);
  if (auto* error = std::get_if<PatchError>(&reread)) {
    error->file = path;
    return {error->message()};
  }
  const std::uint32_t tick = current_ ? document_->pointTick(*current_) : 0;
  document_ = std::make_unique<SongDocument>(std::move(std::get<Song>(reread)), editor_.catalog());
  path_ = path;
  // The point where the editor was, or the last one before it.
  int index = 0;
  while (index + 1 < document_->pointCount() && document_->pointTick(index + 1) <= tick) ++index;
  current_ = index;
  if (document_->soundAt(index) != editor_.sound()) choosePoint(index);
  changed();
  return {};
}

void SongSession::editorSoundChanged() {
  if (loading_ || !document_ || !current_) return;
  if (editor_.sound() == document_->soundAt(*current_)) return;
  document_->setSound(*current_, editor_.sound());
  changed();
}

void SongSession::changed() {
  if (observer_) observer_->songChanged();
}

}  // namespace gsod
