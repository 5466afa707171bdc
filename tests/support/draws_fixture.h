#pragma once
// Fixture draws databases, made in temporary folders.
#include <array>
#include <string>
#include <vector>

#include <QDate>
#include <QTemporaryDir>

namespace kp::test {

struct Drawing {
  QDate date;
  std::array<int, 6> n;
};

inline constexpr const char* kFixturePassword = "fixtures";

// Writes a draws file at `path` holding `drawings` in the given order (any date order).
void writeDrawsFile(const std::string& path, const std::vector<Drawing>& drawings,
                    const std::string& password = kFixturePassword);

// `count` drawings, twice a week from 26 June 2001, from a fixed seed (six distinct numbers each).
std::vector<Drawing> sampleDrawings(int count, unsigned seed = 1);

// A temporary folder with a draws file, opened as DatabaseEstrazioni for the test's life.
class DrawsFixture {
 public:
  explicit DrawsFixture(const std::vector<Drawing>& drawings);
  ~DrawsFixture();  // closes DatabaseEstrazioni and the shared cursor
  std::string path() const;
  std::string dir() const;

 private:
  QTemporaryDir dir_;
};

}  // namespace kp::test
