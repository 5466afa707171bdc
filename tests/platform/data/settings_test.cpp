/*
 * Pins down the binary settings file and how it is opened, read and replaced. The layout is a
 * 16-bit span, five floats and five doubles, 2 + 20 + 40 = 62 bytes, compared with bytes written
 * by hand. Reading tolerates missing, short and overlong files, while saving keeps whatever
 * follows the 62 bytes of a regular file. Pipes, missing folders and symbolic links are covered
 * too, so that neither call hangs or touches a file elsewhere.
 */
#include "platform/data/settings.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// A 62-byte file written by hand: span 5000, odds 11, 250, 1.5, 2, 4, stakes 1, 0.5, 2, 0.25, 10.
Bytes sampleFile(unsigned char spanLo = 0x88, unsigned char spanHi = 0x13) {
  // Values are little-endian, low byte first: 0x88, 0x13 is 0x1388 = 5000. The span bytes are
  // parameters so that tests can vary them alone.
  return {spanLo, spanHi,
          0x00, 0x00, 0x30, 0x41,   // 11
          0x00, 0x00, 0x7A, 0x43,   // 250
          0x00, 0x00, 0xC0, 0x3F,   // 1.5
          0x00, 0x00, 0x00, 0x40,   // 2
          0x00, 0x00, 0x80, 0x40,   // 4
          0, 0, 0, 0, 0, 0, 0xF0, 0x3F,  // 1
          0, 0, 0, 0, 0, 0, 0xE0, 0x3F,  // 0.5
          0, 0, 0, 0, 0, 0, 0x00, 0x40,  // 2
          0, 0, 0, 0, 0, 0, 0xD0, 0x3F,  // 0.25
          0, 0, 0, 0, 0, 0, 0x24, 0x40}; // 10
}

class SettingsFile : public ::testing::Test {
 protected:
  std::string path() const { return dir_.filePath("setting.dat").toStdString(); }
  void write(const Bytes& b) const {
    std::ofstream f(path(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  Bytes read() const {
    std::ifstream f(path(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  // Each test gets a new folder, deleted with its contents when the fixture goes, so no
  // setting.dat carries over.
  QTemporaryDir dir_;
};

}  // namespace

TEST_F(SettingsFile, ReadsEveryFieldInFileOrder) {
  write(sampleFile());
  const kp::Impostazioni s = kp::LeggiImpostazioni(path());
  EXPECT_EQ(s.LimiteFrequenza, 5000);
  const float odds[5] = {11, 250, 1.5f, 2, 4};
  const double stakes[5] = {1, 0.5, 2, 0.25, 10};
  for (int i = 0; i < 5; ++i) {
    // Exact comparison is fine here because all ten values have an exact binary form.
    EXPECT_EQ(s.Quote[i], odds[i]) << i;
    EXPECT_EQ(s.PuntateMinime[i], stakes[i]) << i;
  }
}

TEST_F(SettingsFile, SpanZeroAndSpan30000BothMeanTheWholeArchive) {
  struct Case { unsigned char lo, hi; int16_t held; };
  // 0x30, 0x75 is 0x7530 = 30000. Only zero is translated on reading; 1 and 32767 come back as
  // they are, so there is no clamping to 30000.
  for (const Case c : {Case{0x00, 0x00, 30000}, Case{0x30, 0x75, 30000}, Case{0x01, 0x00, 1},
                       Case{0xFF, 0x7F, 32767}}) {
    write(sampleFile(c.lo, c.hi));
    EXPECT_EQ(kp::LeggiImpostazioni(path()).LimiteFrequenza, c.held) << int(c.lo) << "," << int(c.hi);
  }
}

TEST_F(SettingsFile, MissingFileIsCreatedEmptyAndReadsAsZero) {
  // Without this the test could not tell a file the read created from one already there.
  ASSERT_FALSE(fs::exists(path()));
  const kp::Impostazioni s = kp::LeggiImpostazioni(path());
  // An absent span counts as zero, and zero reads as 30000; the other fields stay plain zero.
  EXPECT_EQ(s.LimiteFrequenza, 30000);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.Quote[i], 0.0f);
    EXPECT_EQ(s.PuntateMinime[i], 0.0);
  }
  ASSERT_TRUE(fs::exists(path()));
  EXPECT_EQ(fs::file_size(path()), 0u);
}

TEST_F(SettingsFile, EmptyFileStaysEmpty) {
  write({});
  const kp::Impostazioni s = kp::LeggiImpostazioni(path());
  EXPECT_EQ(s.LimiteFrequenza, 30000);
  EXPECT_EQ(s.Quote[0], 0.0f);
  EXPECT_EQ(s.PuntateMinime[4], 0.0);
  EXPECT_EQ(fs::file_size(path()), 0u);
}

TEST_F(SettingsFile, ShortFileLeavesTheMissingFieldsZero) {
  // Span, the first two odds, and half of the third.
  Bytes b = sampleFile();
  // 12 bytes, ending halfway through the third odd. That field and all after it are expected as
  // zero, while the two complete odds are kept.
  b.resize(2 + 4 + 4 + 2);
  write(b);
  const kp::Impostazioni s = kp::LeggiImpostazioni(path());
  EXPECT_EQ(s.LimiteFrequenza, 5000);
  EXPECT_EQ(s.Quote[0], 11.0f);
  EXPECT_EQ(s.Quote[1], 250.0f);
  EXPECT_EQ(s.Quote[2], 0.0f);
  EXPECT_EQ(s.Quote[4], 0.0f);
  EXPECT_EQ(s.PuntateMinime[0], 0.0);
  EXPECT_EQ(read(), b) << "reading never changes the file";
}

TEST_F(SettingsFile, BytesAfterTheLastFieldAreIgnored) {
  Bytes b = sampleFile();
  b.insert(b.end(), {0xAA, 0xBB, 0xCC});
  write(b);
  const kp::Impostazioni s = kp::LeggiImpostazioni(path());
  EXPECT_EQ(s.LimiteFrequenza, 5000);
  EXPECT_EQ(s.PuntateMinime[4], 10.0);
}

TEST_F(SettingsFile, WritesTheSixtyTwoBytesOfTheLayout) {
  kp::Impostazioni s;
  s.LimiteFrequenza = 5000;
  const float odds[5] = {11, 250, 1.5f, 2, 4};
  const double stakes[5] = {1, 0.5, 2, 0.25, 10};
  for (int i = 0; i < 5; ++i) {
    s.Quote[i] = odds[i];
    s.PuntateMinime[i] = stakes[i];
  }
  kp::ScriviImpostazioni(s, path());
  // Equality with the handwritten bytes fixes field order, widths and byte order all at once.
  EXPECT_EQ(read(), sampleFile());
  // Only the file itself is left in its folder.
  int files = 0;
  // Adds 1 for each regular file, so a temporary file left behind by the save would make the count
  // 2.
  for (const auto& e : fs::directory_iterator(fs::path(path()).parent_path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(SettingsFile, AWriteOverAPipeIsRefusedWithoutWaitingOnIt) {
  fs::remove(path());
  // Opening a pipe normally blocks until the other end is opened, and nobody opens it here. A save
  // or read that did not refuse it would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
  EXPECT_THROW(kp::ScriviImpostazioni(kp::Impostazioni{}, path()), std::runtime_error);
  EXPECT_THROW(kp::LeggiImpostazioni(path()), std::runtime_error);
}

TEST_F(SettingsFile, SpanIsWrittenAsGivenAndBothWholeArchiveFormsReadBackAs30000) {
  struct Case { int16_t span; unsigned char lo, hi; };
  for (const Case c : {Case{0, 0x00, 0x00}, Case{30000, 0x30, 0x75}}) {
    kp::Impostazioni s;
    s.LimiteFrequenza = c.span;
    kp::ScriviImpostazioni(s, path());
    const Bytes b = read();
    ASSERT_EQ(b.size(), 62u);
    // The file keeps the span as given, 0 as 00 00. The translation to 30000 belongs to reading,
    // so saving must not apply it.
    EXPECT_EQ(b[0], c.lo) << c.span;
    EXPECT_EQ(b[1], c.hi) << c.span;
    EXPECT_EQ(kp::LeggiImpostazioni(path()).LimiteFrequenza, 30000);
  }
}

TEST_F(SettingsFile, WritingOverALongerFileKeepsItsTail) {
  Bytes old(70, 0x5A);
  write(old);
  kp::Impostazioni s;
  s.LimiteFrequenza = 5000;
  s.Quote[0] = 11;
  kp::ScriviImpostazioni(s, path());
  const Bytes b = read();
  ASSERT_EQ(b.size(), 70u);
  EXPECT_EQ(b[0], 0x88);
  // Byte 61 is the last of the layout. Finding 0x00 there instead of the old 0x5A shows the save
  // covered all 62 bytes, and the 8 after them (70 - 62) stay as they were.
  EXPECT_EQ(b[61], 0x00);
  EXPECT_EQ(Bytes(b.begin() + 62, b.end()), Bytes(8, 0x5A));
}

TEST_F(SettingsFile, WriteRoundTripsOddValues) {
  kp::Impostazioni s;
  // A negative span passes through unchanged in both directions. The two fractions have no exact
  // binary form, but their bits are stored whole, so exact equality still holds.
  s.LimiteFrequenza = -3;
  s.Quote[3] = -0.1f;
  s.PuntateMinime[2] = 1234567.891;
  kp::ScriviImpostazioni(s, path());
  const kp::Impostazioni r = kp::LeggiImpostazioni(path());
  EXPECT_EQ(r.LimiteFrequenza, -3);
  EXPECT_EQ(r.Quote[3], -0.1f);
  EXPECT_EQ(r.PuntateMinime[2], 1234567.891);
}

TEST_F(SettingsFile, AFolderThatCannotHoldTheFileIsAnErrorAndCreatesNothing) {
  const std::string missing = dir_.filePath("no/such/folder/setting.dat").toStdString();
  EXPECT_THROW(kp::LeggiImpostazioni(missing), std::runtime_error);
  EXPECT_THROW(kp::ScriviImpostazioni(kp::Impostazioni{}, missing), std::runtime_error);
  // Checks the topmost missing folder, since creating even part of the path would count as a
  // change.
  EXPECT_FALSE(fs::exists(dir_.filePath("no").toStdString()));
}

// A link planted at the save's temporary name or at the file itself never carries the 62 bytes
// to a file elsewhere: setting.dat becomes a file of its own.
TEST_F(SettingsFile, LinksPlantedBesideTheFileChangeNothingElsewhere) {
  QTemporaryDir elsewhere;
  const std::string precious = elsewhere.filePath("precious").toStdString();
  const Bytes preciousBytes(100, 0x77);
  const std::string temporary = dir_.filePath(".setting.dat.tmp").toStdString();
  struct Case {
    const char* name;
    bool atTemporary, atTarget;
  };
  for (const Case c : {Case{"temporary", true, false}, Case{"target", false, true},
                       Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    // `fs::remove` deletes a link itself, not what it points to, so each case starts without
    // leftovers from the one before.
    fs::remove(path());
    fs::remove(temporary);
    {
      // Rewritten for each case, so damage done in one would not show up as a failure in the next.
      std::ofstream f(precious, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(preciousBytes.data()), 100);
    }
    if (c.atTemporary) fs::create_symlink(precious, temporary);
    if (c.atTarget) fs::create_symlink(precious, path());
    kp::Impostazioni s;
    s.LimiteFrequenza = 5000;
    kp::ScriviImpostazioni(s, path());

    std::ifstream in(precious, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), preciousBytes);
    EXPECT_FALSE(fs::is_symlink(path()));
    // The linked file holds 100 bytes; had its tail been kept as for a regular file, the size
    // would be 100.
    EXPECT_EQ(read().size(), 62u) << "a replaced link carries no tail over";
    // `symlink_status` looks at the link itself. A plain `exists` follows it and would miss a
    // leftover link whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
  }
}

TEST_F(SettingsFile, ALinkToNothingIsNotFollowedToCreateAFileElsewhere) {
  QTemporaryDir elsewhere;
  const std::string nothing = elsewhere.filePath("made-by-us").toStdString();
  // Reading a missing file normally creates it empty. Through this link the new file would appear
  // in the other folder, so the read must throw instead.
  fs::create_symlink(nothing, path());
  EXPECT_THROW(kp::LeggiImpostazioni(path()), std::runtime_error);
  EXPECT_FALSE(fs::exists(nothing));
}

// Only the layout's bytes are read: a file of a gigabyte (sparse, so the test is cheap to make)
// reads as its first 62 bytes, and a save keeps its tail.
TEST_F(SettingsFile, AHugeFileReadsByItsFirstSixtyTwoBytes) {
  write(sampleFile());
  constexpr std::uintmax_t kHuge = std::uintmax_t(1) << 30;
  fs::resize_file(path(), kHuge);
  {
    // Opening with both `in` and `out` keeps the contents; `out` alone would cut the file to
    // nothing.
    std::fstream f(path(), std::ios::binary | std::ios::in | std::ios::out);
    // Offset kHuge - 1 is the last byte, so the write marks the end without growing the file.
    f.seekp(static_cast<std::streamoff>(kHuge - 1));
    f.put('\x42');
  }
  const kp::Impostazioni s = kp::LeggiImpostazioni(path());
  EXPECT_EQ(s.LimiteFrequenza, 5000);
  EXPECT_EQ(s.PuntateMinime[4], 10.0);
  EXPECT_EQ(fs::file_size(path()), kHuge) << "reading never changes the file";
}
