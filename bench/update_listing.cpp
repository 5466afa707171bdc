// The online update's listing: "Update" on a reply that fills the reply limit with valid records
// (about 160,000 drawings), from the click to the grid drawn with the new rows, the reply coming
// from a server on this machine (goal: under 0.5 s). Beside it the reading of the same reply.
#include <benchmark/benchmark.h>

#include <QGroupBox>
#include <QPushButton>

#include "archive/windows/aggiornamento.h"
#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/net/fetch.h"
#include "platform/net/http_test_server.h"
#include "platform/widgets/flexgrid.h"
#include "qt_bench_main.h"
#include "support/draws_fixture.h"
#include "utilities/update_reply.h"

namespace {

// Whole records up to the limit.
QByteArray replyAtTheLimit() {
  const QByteArray record = "2002|3|9|5|11|23|30|38|41%";
  return record.repeated(static_cast<qsizetype>(kp::MaxReplyBytes / record.size()));
}

void BM_UpdateListsAReplyAtTheLimit(benchmark::State& state) {
  kp::RecordingMessages quiet;
  kp::setMessages(&quiet);
  kp::test::HttpTestServer server;
  const QByteArray body = replyAtTheLimit();
  server.reply(body);
  const kp::Config saved = kp::config();
  kp::Config c;
  c.webSite = server.site();
  c.requestTimeoutMs = 30000;
  kp::setConfig(c);
  kp::test::DrawsFixture fixture({{QDate(2002, 3, 7), {1, 2, 3, 4, 5, 6}}});
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<kp::Aggiornamento>(fixture.drawings());
    window->Form_Load();
    window->show();
    auto* grid = window->findChild<kp::FlexGrid*>("Griglia");
    auto* update = window->findChild<QPushButton*>("Command1");
    state.ResumeTiming();
    update->click();
    window->findChild<QGroupBox*>("frame")->repaint();
    rows = grid->Rows() - 1;
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["replyMiB"] = double(body.size()) / (1024.0 * 1024.0);
  state.counters["messages"] = double(quiet.shown.size());
  kp::setConfig(saved);
  kp::setMessages(nullptr);
}
BENCHMARK(BM_UpdateListsAReplyAtTheLimit)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_UpdateReplyReadAtTheLimit(benchmark::State& state) {
  const QByteArray body = replyAtTheLimit();
  const std::string_view text(body.constData(), static_cast<size_t>(body.size()));
  size_t drawings = 0;
  for (auto _ : state) {
    const kp::utilities::UpdateReply r = kp::utilities::parseUpdateReply(text);
    drawings = r.drawings.size();
    benchmark::DoNotOptimize(drawings);
  }
  state.counters["drawings"] = double(drawings);
}
BENCHMARK(BM_UpdateReplyReadAtTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace

KP_QT_BENCHMARK_MAIN();
