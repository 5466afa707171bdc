/*
 * Builds the draws databases that tests read. sampleDrawings makes repeatable drawings from a
 * seed, writeDrawsFile stores them through SQL, and DrawsFixture writes such a file in its
 * temporary folder and then opens it. The file has to be written before it is opened, which the
 * constructor's order ensures.
 */
#include "support/draws_fixture.h"

#include <random>
#include <stdexcept>

#include "platform/data/database.h"

namespace kp::test {

void writeDrawsFile(const std::string& path, const std::vector<Drawing>& drawings,
                    const std::string& password) {
  createDatabaseFile(path, password, SchemaEstrazioni);
  auto db = Database::open(path, password, /*exclusive=*/false);
  Database::Transaction tx(*db);
  std::string batch;
  for (const Drawing& d : drawings) {
    batch += "INSERT INTO Zudoruzaredeve (Data, s1, s2, s3, s4, s5, s6) VALUES ('" +
             d.date.toString(Qt::ISODate).toStdString() + "'";
    for (int v : d.numbers) batch += "," + std::to_string(v);
    batch += ");";
    // Flushing once the text passes 64 KiB bounds its size; the rest is executed after the loop,
    // inside the same transaction.
    if (batch.size() > 64 * 1024) {
      db->exec(batch);
      batch.clear();
    }
  }
  if (!batch.empty()) db->exec(batch);
  tx.commit();
}

std::vector<Drawing> sampleDrawings(int count, unsigned seed) {
  std::vector<Drawing> out;
  if (count <= 0) return out;
  out.reserve(count);
  std::mt19937 gen(seed);
  QDate date(2001, 6, 26);  // a Tuesday; then Fridays and Tuesdays
  for (int k = 0; k < count; ++k) {
    int pool[42];
    for (int i = 0; i < 42; ++i) pool[i] = i + 1;
    Drawing d{date, {}};
    // Partial shuffle: the numbers come out in the order they are drawn.
    for (int i = 0; i < 6; ++i) {
      // j falls in i..41, so a slot already drawn is never chosen again and the six numbers stay
      // distinct.
      int j = i + static_cast<int>(gen() % static_cast<unsigned>(42 - i));
      std::swap(pool[i], pool[j]);
      d.numbers[i] = static_cast<int16_t>(pool[i]);
    }
    out.push_back(d);
    date = date.addDays(date.dayOfWeek() == Qt::Tuesday ? 3 : 4);
  }
  return out;
}

DrawsFixture::DrawsFixture(const std::vector<Drawing>& drawings) {
  // path() builds on this folder, so its validity is checked first.
  if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
  writeDrawsFile(path(), drawings);
  drawings_ = std::make_unique<Drawings>(openDrawsDatabase(path(), kFixturePassword));
}

DrawsFixture::~DrawsFixture() = default;

std::string DrawsFixture::path() const { return dir_.filePath("kestrindel.res").toStdString(); }

std::string DrawsFixture::dir() const { return dir_.path().toStdString(); }

}  // namespace kp::test
