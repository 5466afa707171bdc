#pragma once
// The pairs scratch table on its database file, coppie.mpf: each sorting step opens the file
// (shared, no password), runs in one transaction and releases the file at its end.
#include <memory>
#include <string>

#include "platform/data/database.h"
#include "statistics/skips/pairs_scratch.h"

namespace kp::skips {

inline constexpr const char* kFileCoppie = "coppie.mpf";

class DatabasePairsScratch : public PairsScratch {
 public:
  // The file is opened by each step, never created: a missing file, one held by another
  // program or one without the table `Coppie` (fields Uno, Due, Rit) fails the step.
  explicit DatabasePairsScratch(std::string path);
  ~DatabasePairsScratch() override;

  // Opens the file and begins the step's transaction; rows some other use left in the table
  // are removed first, so that only the step's own rows are read back.
  void append(std::span<const ScratchRow> rows) override;
  std::vector<ScratchRow> readBack() override;
  // Ends the step by rolling its transaction back, which takes its rows out of the table again
  // (after a failure as well), and releases the file: a step leaves the file as it found it.
  void deleteAll() override;

 private:
  [[noreturn]] void fail(const DbError& e);
  void release();

  std::string path_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Database::Transaction> step_;
  std::unique_ptr<Dynaset> sorted_;  // what readBack read
  bool failed_ = false;
};

}  // namespace kp::skips
