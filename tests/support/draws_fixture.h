#pragma once
// Fixture draws databases, made in temporary folders.
#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QTemporaryDir>

#include "platform/data/drawings.h"

namespace kp::test {

using kp::Drawing;

inline constexpr const char* kFixturePassword = "fixtures";

// Writes a draws file at `path` holding `drawings` in the given order (any date order).
void writeDrawsFile(const std::string& path, const std::vector<Drawing>& drawings,
                    const std::string& password = kFixturePassword);

// `count` drawings, twice a week from 26 June 2001, from a fixed seed (six distinct numbers each).
std::vector<Drawing> sampleDrawings(int count, unsigned seed = 1);

// A temporary folder with a draws file, open as a Drawings for the test's life (or until
// release() hands it over).
class DrawsFixture {
 public:
  explicit DrawsFixture(const std::vector<Drawing>& drawings);
  ~DrawsFixture();
  Drawings& drawings() { return *drawings_; }
  Database& database() { return drawings_->database(); }
  std::unique_ptr<Drawings> release() { return std::move(drawings_); }
  std::string path() const;
  std::string dir() const;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Drawings> drawings_;
};

}  // namespace kp::test
