// QOSTEM: the readers of the system's files, and its one screen.
#include <gtest/gtest.h>

#include <string>

#include "family/qostem/system_facts.h"
#include "family/qostem/system_screen.h"
#include "family_run.h"
#include "shown_screen.h"

namespace tolvek {
namespace {

// Feeds the parsers short samples of the system's files as text, so that their results do not
// depend on the machine, then runs the screen once on the real system. Each parser picks its lines
// by key, and the samples cover the fallbacks for keys that are absent.
TEST(Qostem, OsReleaseGivesThePrettyNameElseTheName) {
  // NAME stands first here, so the choice goes by key and not by order. The quotes around the
  // value are dropped, single ones too.
  EXPECT_EQ(family::os_release_name("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(family::os_release_name("ID=alpine\nNAME='Alpine Linux'\n"), "Alpine Linux");
  EXPECT_EQ(family::os_release_name(""), "");
}

TEST(Qostem, CpuinfoGivesTheModelAndTheProcessorsListed) {
  const family::Processor x86 = family::parse_cpuinfo(
      "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i5 CPU @ 2.40GHz\n\n"
      "processor\t: 1\nmodel name\t: Intel(R) Core(TM) i5 CPU @ 2.40GHz\n");
  EXPECT_EQ(x86.model, "Intel(R) Core(TM) i5 CPU @ 2.40GHz");
  // Counts the "processor" entries, of which the sample has two.
  EXPECT_EQ(x86.cores, 2);
  const family::Processor arm =
      family::parse_cpuinfo("processor : 0\nBogoMIPS : 108.00\n\nHardware : BCM2835\nModel : Raspberry Pi 4\n");
  // Without a "model name" the Hardware line is used, ahead of Model.
  EXPECT_EQ(arm.model, "BCM2835");
  EXPECT_EQ(arm.cores, 1);
}

TEST(Qostem, MeminfoGivesBytesAndPrefersWhatIsAvailable) {
  const family::Memory m = family::parse_meminfo(
      "MemTotal:       16384000 kB\nMemFree:         1000000 kB\nMemAvailable:    8192000 kB\n"
      "SwapTotal:       2048000 kB\nSwapFree:        1024000 kB\n");
  // The file counts in units of 1024 bytes. The ull suffix keeps the product in 64 bits, as
  // 16384000 * 1024 does not fit in 32.
  EXPECT_EQ(m.total, 16384000ull * 1024);
  EXPECT_EQ(m.free, 8192000ull * 1024);
  EXPECT_EQ(m.swap_total, 2048000ull * 1024);
  EXPECT_EQ(m.swap_free, 1024000ull * 1024);
  // Without MemAvailable, MemFree is the value given.
  EXPECT_EQ(family::parse_meminfo("MemTotal: 100 kB\nMemFree: 40 kB\n").free, 40ull * 1024);
}

TEST(Qostem, MountsKeepTheFileSystemsThatHoldFiles) {
  const std::vector<family::Mount> mounts = family::parse_mounts(
      "proc /proc proc rw 0 0\n"
      "/dev/sda1 / ext4 rw,relatime 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sdb1 /media/My\\040Disk vfat rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "/dev/sdc1 /home xfs rw 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n");
  // proc, tmpfs and cgroup2 are left out and the two mounts on /home count once, which leaves
  // three. The \040 in a mount table is an octal escape for a blank.
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[0].folder, "/");
  EXPECT_EQ(mounts[1].folder, "/media/My Disk");
  EXPECT_EQ(mounts[1].type, "vfat");
  EXPECT_EQ(mounts[2].folder, "/home");  // mounted over: the latest
  EXPECT_EQ(mounts[2].device, "/dev/sdc1");
}

TEST(Qostem, UpTimeInDaysHoursAndMinutes) {
  // Seconds are cut off, not rounded up to a minute.
  EXPECT_EQ(family::up_time_text(59), "00:00");
  EXPECT_EQ(family::up_time_text(3 * 3600 + 25 * 60), "03:25");
  EXPECT_EQ(family::up_time_text(86400 + 60), "1 day 00:01");
  EXPECT_EQ(family::up_time_text(3 * 86400 + 23 * 3600), "3 days 23:00");
}

TEST(Qostem, TheScreenShowsEachPartAndWhereTheSharedFilesAre) {
  testing::FamilyRun r;
  // This file is put in place so that its path shows; the "not found" text needs another that is
  // absent.
  r.files.write_file("TOLVEK.QOB", std::string(3838, '\0'));
  std::string seen;
  testing::keep_screen(r.console, seen);
  // The copy is queued before R, so it holds the first drawing; R only has to let the run go on to
  // Esc.
  r.keys("R Esc");
  EXPECT_EQ(r.run(family::QOSTEM).status, 0);
  // Mostly labels are looked for, since the values differ between machines.
  for (const std::string& text : std::vector<std::string>{"Kernel", "Processor", "Memory", "Mounted on", "Shows", "TERM",
                                 r.files.path("TOLVEK.QOB"), "not found here or along PATH"}) {
    EXPECT_NE(seen.find(text), std::string::npos) << text << "\n" << seen;
  }
}

TEST(Qostem, TakesNoArguments) { EXPECT_NE(family::QOSTEM.check_arguments({"-a"}), ""); }

}  // namespace
}  // namespace tolvek
