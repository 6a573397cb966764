#include "os/rescue_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>
#include <tuple>

#include "os/directory_listing.h"

namespace tolvek {

namespace {

constexpr std::string_view MARK = "-rescue-";
constexpr std::string_view NO_COLLECTION = "TOLVEK.TXT";
constexpr int MAX_TRIES = 100;
// A hidden rescue untouched for this long was cut short by a crash: a
// rescue being written grows by the second.
constexpr std::time_t CUT_SHORT_AFTER = 10 * 60;

// The collection's folder, stem and extension ("/a", "COINS", ".TXT"), as
// parts of the paths they were cut from: they are worked out before every
// screen and for every rescue looked for.
struct NameParts {
  std::string_view folder, stem, extension;
};

NameParts parts_of(std::string_view collection, std::string_view fallback) {
  const size_t slash = collection.rfind('/');
  NameParts parts;
  parts.folder = slash == std::string_view::npos ? fallback : collection.substr(0, std::max<size_t>(slash, 1));
  std::string_view name = slash == std::string_view::npos ? collection : collection.substr(slash + 1);
  if (name.empty()) name = NO_COLLECTION;
  const size_t dot = name.rfind('.');
  const size_t cut = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
  parts.stem = name.substr(0, cut);
  parts.extension = name.substr(cut);
  return parts;
}

bool copy_into(char* to, size_t size, std::string_view from) {
  if (from.size() >= size) return false;
  std::memcpy(to, from.data(), from.size());
  to[from.size()] = '\0';
  return true;
}

// Appends to a path being built, within PATH_MAX; no library call that a
// signal handler may not make.
class PathBuilder {
 public:
  explicit PathBuilder(char (&buffer)[PATH_MAX]) : buffer_(buffer) {}
  PathBuilder& text(const char* s) {
    while (*s != '\0') put(*s++);
    return *this;
  }
  PathBuilder& digits(long value, int width) {
    char reversed[24];
    int n = 0;
    do {
      reversed[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while ((value > 0 || n < width) && n < static_cast<int>(sizeof reversed));
    while (n > 0) put(reversed[--n]);
    return *this;
  }
  bool finish() {
    if (length_ >= PATH_MAX) return false;
    buffer_[length_] = '\0';
    return true;
  }

 private:
  void put(char c) {
    if (length_ < PATH_MAX - 1) buffer_[length_] = c;
    ++length_;
  }
  char (&buffer_)[PATH_MAX];
  size_t length_ = 0;
};

struct Stamp {
  long year, month, day, hour, minute, second;
};

// The local time from the clock and the offset found when the place was
// prepared (localtime is not safe in a signal handler).
Stamp local_stamp(long utc_offset) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long seconds = static_cast<long long>(now.tv_sec) + utc_offset;
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Days to the civil date (proleptic Gregorian calendar).
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long day_of_era = days - era * 146097;
  const long long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long long month_index = (5 * day_of_year + 2) / 153;
  const long day = static_cast<long>(day_of_year - (153 * month_index + 2) / 5 + 1);
  const long month = static_cast<long>(month_index < 10 ? month_index + 3 : month_index - 9);
  const long year = static_cast<long>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day, static_cast<long>(rest / 3600), static_cast<long>(rest / 60 % 60),
          static_cast<long>(rest % 60)};
}

// The name of the rescue file that attempt `attempt` (from 1) tries, after
// `before` ("." for the hidden one).
bool rescue_name(const char* folder, const char* before, const RescuePlace& place, const Stamp& stamp, int attempt,
                 char (&path)[PATH_MAX]) {
  PathBuilder name(path);
  name.text(folder).text("/").text(before).text(place.stem).text("-rescue-");
  name.digits(stamp.year, 4).digits(stamp.month, 2).digits(stamp.day, 2).text("-");
  name.digits(stamp.hour, 2).digits(stamp.minute, 2).digits(stamp.second, 2);
  if (attempt > 1) name.text("-").digits(attempt, 1);
  name.text(place.extension);
  return name.finish();
}

int create_in(const char* folder, const RescuePlace& place, const Stamp& stamp, char (&made)[PATH_MAX]) {
  for (int attempt = 1; attempt <= MAX_TRIES; ++attempt) {
    if (!rescue_name(folder, ".", place, stamp, attempt, made)) return -1;
    const int fd = open(made, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, place.permissions);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Renames from to to unless to names something already. Where the file
// system cannot tell a rename so, a second link does it.
bool rename_to_free_name(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from, to) != 0) return false;
  ::unlink(from);
  return true;
}

// Whether name is a rescue file of stem and extension: the mark, then the
// time and any number after it.
bool is_rescue_of(std::string_view name, const NameParts& parts) {
  const size_t prefix = parts.stem.size() + MARK.size();
  if (name.size() <= prefix + parts.extension.size() || !name.starts_with(parts.stem) ||
      name.substr(parts.stem.size(), MARK.size()) != MARK || !name.ends_with(parts.extension)) {
    return false;
  }
  const std::string_view middle = name.substr(prefix, name.size() - prefix - parts.extension.size());
  return middle.find_first_not_of("0123456789-") == std::string_view::npos;
}

}  // namespace

bool prepare_rescue_place(RescuePlace& place, const std::string& collection, const std::string& fallback) {
  const NameParts parts = parts_of(collection, fallback);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  place.utc_offset = local.tm_gmtoff;
  struct stat file {};
  place.permissions = !collection.empty() && ::stat(collection.c_str(), &file) == 0 ? file.st_mode & 0777 : 0600;
  return copy_into(place.folder, sizeof place.folder, parts.folder) &&
         copy_into(place.fallback, sizeof place.fallback, fallback) &&
         copy_into(place.stem, sizeof place.stem, parts.stem) &&
         copy_into(place.extension, sizeof place.extension, parts.extension);
}

bool create_rescue_file(const RescuePlace& place, RescueFile& file) {
  if (place.stem[0] == '\0') return false;
  const Stamp stamp = local_stamp(place.utc_offset);
  file.folder = place.folder;
  file.fd = create_in(file.folder, place, stamp, file.hidden);
  if (file.fd < 0 && place.fallback[0] != '\0') {
    file.folder = place.fallback;
    file.fd = create_in(file.folder, place, stamp, file.hidden);
  }
  return file.fd >= 0;
}

bool name_rescue_file(const RescuePlace& place, const RescueFile& file, char (&made)[PATH_MAX]) {
  const Stamp stamp = local_stamp(place.utc_offset);
  for (int attempt = 1; attempt <= MAX_TRIES; ++attempt) {
    if (!rescue_name(file.folder, "", place, stamp, attempt, made)) break;
    if (rename_to_free_name(file.hidden, made)) return true;
    if (errno != EEXIST) break;
  }
  ::unlink(file.hidden);
  return false;
}

// A rescue cut short under its hidden name is never offered; once nothing
// has written it for a while, it goes, if it is the user's own.
void remove_if_cut_short(const std::string& folder, std::string_view name) {
  const std::string path = folder + "/" + std::string(name);
  struct stat file {};
  if (::lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != ::geteuid()) return;
  if (std::time(nullptr) - file.st_mtim.tv_sec >= CUT_SHORT_AFTER) ::unlink(path.c_str());
}

std::string find_rescue_file(const std::string& collection, const std::string& fallback) {
  const NameParts parts = parts_of(collection, fallback);
  const size_t time_at = parts.stem.size() + MARK.size();
  // The time in the name orders them; the number after it breaks ties.
  const auto order = [&](std::string_view name) {
    return std::make_tuple(name.substr(time_at, 15), name.size(), name);
  };
  std::string newest, newest_name;
  const auto look_in = [&](const std::string& folder) {
    DirectoryListing listing(folder);
    while (const char* entry = listing.next()) {
      const std::string_view name = entry;
      if (name.starts_with('.') && is_rescue_of(name.substr(1), parts)) remove_if_cut_short(folder, name);
      if (!is_rescue_of(name, parts) || (!newest.empty() && order(name) <= order(newest_name))) continue;
      newest_name = name;
      newest = folder + "/" + newest_name;
    }
  };
  look_in(std::string(parts.folder));
  // A collection of the start directory is looked for there once.
  if (fallback != parts.folder) look_in(fallback);
  return newest;
}

}  // namespace tolvek
