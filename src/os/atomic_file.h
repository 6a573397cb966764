// Replacing a file so that it is either wholly old or wholly new: the data
// goes to a hidden temporary file in the same directory (".NAME.tolvek-"
// and six characters), which is then renamed over the old one, keeping its
// permissions; the folder is synced after the rename. Temporary files of
// that name that a crash left behind go at the next save of the file. A
// large file replaced keeps such a name until the rename has replaced it,
// and is removed from there after the save, on a thread of its own. A
// writer told to keep an existing file creates a new one only, and fails
// if the name is taken at any point.
// A link at the name is followed to the file it names, unless it lies in a
// folder that everyone may write and belongs to neither the user nor the
// folder's owner: the writer then fails (EACCES) and nothing is written.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tolvek {

enum class ExistingFile { replace, keep };

class AtomicFileWriter {
 public:
  // Creates the temporary file beside `path`; ok() is false when it cannot.
  // Unless `synced` is false (a scratch file, worthless after a crash), the
  // data is on disk before the file is replaced. A scratch file is always
  // made anew: a link at its name is replaced itself, never followed.
  // With ExistingFile::keep, ok() is false when path already names anything.
  explicit AtomicFileWriter(std::string path, bool synced = true,
                            ExistingFile existing = ExistingFile::replace);
  ~AtomicFileWriter();  // removes the temporary file unless committed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool ok() const { return fd_ >= 0 && !failed_; }
  // A new file gets `permissions` less the umask instead of 0666 less it;
  // a replaced one keeps its own.
  void set_new_file_permissions(mode_t permissions);
  void write(const void* data, size_t size);
  // Advice that about `size` more bytes are to follow: the file system sets
  // room aside for them at once where it can, which makes the writes
  // cheaper; what is left unused goes back at the commit.
  void expect(size_t size);
  void write(std::string_view text) { write(text.data(), text.size()); }
  // Flushes, syncs and renames over the target, calling `replaced` (when
  // given) at once after the rename; a signal that ends the program waits
  // for both. False (errno says why) when any step failed, or when a file
  // that is to be kept has appeared meanwhile; the target is then
  // untouched, unless only the sync of the folder after the rename failed.
  bool commit(const std::function<void()>& replaced = {});

 private:
  void fail();
  // More to come: the data is sent on to the disk at once, ahead of the
  // sync at the commit.
  void put(const char* data, size_t size, bool more_to_come);
  void flush_buffer(bool more_to_come);

  std::string path_;
  std::string temp_path_;
  int fd_ = -1;
  // The folder, open from the start: listed for leftovers, and synced after
  // the rename without opening it again.
  int folder_fd_ = -1;
  bool failed_ = false;
  int error_ = 0;  // errno of the first failure
  bool committed_ = false;
  bool replacing_ = false;
  off_t old_size_ = 0;  // of the file replaced
  bool synced_;
  ExistingFile existing_;
  off_t written_ = 0;
  bool room_set_aside_ = false;
  std::string buffer_;
};

// Writes the whole of data as the new contents of path. False (errno says
// why) on failure.
bool replace_file(const std::string& path, const void* data, size_t size);

// Removes the temporary file of the save under way, if any, for a signal
// that ends the program. Async-signal-safe.
void remove_unfinished_save();

}  // namespace tolvek
