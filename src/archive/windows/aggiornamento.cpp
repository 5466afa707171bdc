/*
 * Asks a web service for the drawings after the archive's newest one, lists them, and stores them
 * once the user agrees. Command1_Click runs the whole request: it reads the newest date, fetches
 * and parses the reply, and appends the result to the row source behind the grid. Command2_Click
 * hands that same list to the archive, so what is listed is what gets stored. A flag set around
 * the fetch blocks a second request and keeps the window open.
 */
#include "archive/windows/aggiornamento.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/data/locale.h"
#include "platform/net/fetch.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "utilities/update_reply.h"

namespace kp {

namespace {

constexpr int kColumns = 7;
constexpr const char* kEmptyArchive =
    "The archive holds no drawing: there is no newest drawing to ask for the ones after it.";

}  // namespace

// The drawings of the replies, as the grid shows them: their texts are made only for the rows the
// grid draws, so that a long reply lists at once.
class ShownDrawings : public FlexGridRowSource {
 public:
  int rowCount() const override { return static_cast<int>(drawings.size()); }
  QString text(int row, int col) const override {
    // Row 0 is the first drawing, not the header, and column 0 is its date; columns 1 to 6 read
    // numbers[0] to numbers[5], so column 4 shows numbers[3]. A cell outside that range gives an
    // empty text instead of an index past the vector.
    if (row < 0 || row >= rowCount() || col < 0 || col >= kColumns) return QString();
    const Drawing& d = drawings[static_cast<size_t>(row)];
    return col == 0 ? shortDate(d.date) : QString::number(d.numbers[static_cast<size_t>(col - 1)]);
  }
  std::vector<Drawing> drawings;
};

Aggiornamento::Aggiornamento(Drawings& drawings)
    : ChildForm("Aggiornamento", "Online Update", 4845, 3750),
      drawings_(drawings),
      shown_(std::make_shared<ShownDrawings>()) {
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Label1", K::Label, "Connect to Internet and click Update", 120, 120, 4485, 285},
      {"Command1", K::Button, "Update", 1755, 480, 1215, 375},
      {"frame", K::Frame, "The following drawings will be added", 120, 960, 4485, 2295},
      {"Griglia", K::Grid, "", 120, 270, 4245, 1470, "frame"},
      {"Command2", K::Button, "Ok", 1005, 1830, 1155, 345, "frame"},
      {"Command3", K::Button, "Cancel", 2325, 1830, 1155, 345, "frame"},
  });
  const FormControls& c = *controls_;
  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  c.get<QLabel>("Label1")->setAlignment(Qt::AlignCenter);
  frame = c.get<QGroupBox>("frame");
  // The grid, Ok and Cancel sit inside this frame, so hiding it keeps them out of reach until a
  // reply has brought drawings.
  frame->hide();
  Griglia = c.get<FlexGrid>("Griglia");
  Griglia->setCols(kColumns);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(0);
  connect(c.get<QPushButton>("Command1"), &QPushButton::clicked, this,
          [this] { Command1_Click(); });
  connect(c.get<QPushButton>("Command2"), &QPushButton::clicked, this,
          [this] { Command2_Click(); });
  connect(c.get<QPushButton>("Command3"), &QPushButton::clicked, this,
          [this] { Command3_Click(); });
}

// Defined here because the header just forward-declares FormControls, and unique_ptr needs the
// complete type to delete it.
Aggiornamento::~Aggiornamento() = default;

void Aggiornamento::Form_Load() {
  for (int col = 0; col < kColumns; ++col) {
    Griglia->setColAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setColWidth(col, col == 0 ? 1300 : 450);
  }
  Griglia->setTextMatrix(0, 0, "Date");
  for (int col = 1; col < kColumns; ++col) Griglia->setTextMatrix(0, col, QString::number(col));
  Griglia->setRows(1);
}

void Aggiornamento::Command1_Click() {
  if (fetching_) return;
  // Stays invalid when the archive is empty, which is how the check after the read tells that case
  // from a failed read.
  QDate newest;
  const bool read = runGuarded("The drawings could not be read.", [&] {
    const std::vector<Drawing> archive = drawings_.all();
    // Takes the last element as the newest, so this depends on all() listing the drawings in
    // ascending date order.
    if (!archive.empty()) newest = archive.back().date;
  });
  if (!read) return;
  if (!newest.isValid()) {
    messages().show(kEmptyArchive, MsgIcon::Exclamation, MsgButtons::Ok);
    return;
  }

  const std::string request =
      utilities::updateRequest({newest.year(), newest.month(), newest.day()});
  const QUrl url = QUrl::fromEncoded(config().webSite.toUtf8() + request.c_str());
  // Holds while fetchText runs: a further press of Update returns at once and closeEvent refuses
  // to close. It is cleared before the reply is examined, because the branches below return early.
  fetching_ = true;
  const FetchResult reply = fetchText(url, config().requestTimeoutMs);
  fetching_ = false;
  if (!reply.ok()) {
    const std::string text =
        reply.outcome == FetchResult::Outcome::TooLarge
            ? "The reply of " + reply.host + " is larger than " + std::to_string(MaxReplyMiB) +
                  " MiB: nothing was added."
            : reply.error + " Nothing was added.";
    messages().show(text, MsgIcon::Exclamation, MsgButtons::Ok);
    return;
  }

  const utilities::UpdateReply update = utilities::parseUpdateReply(reply.text);
  // A reply of another kind carries a notice to show instead; rows from an earlier press stay
  // listed.
  if (update.kind != utilities::UpdateReply::Kind::Drawings) {
    messages().show(update.notice.text, update.notice.icon, MsgButtons::Ok);
    return;
  }
  frame->show();
  // Every press adds what the service sent, after what an earlier press showed.
  std::vector<Drawing>& shown = shown_->drawings;
  shown.reserve(shown.size() + update.drawings.size());
  for (const utilities::DownloadedDrawing& d : update.drawings)
    shown.push_back({QDate(d.date.year, d.date.month, d.date.day), d.numbers});
  Griglia->setRowSource(shown_);
}

void Aggiornamento::Command2_Click() {
  // All the rows shown, or none of them.
  const bool added = runGuarded("The drawings could not be added.",
                                [this] { drawings_.insertAll(shown_->drawings); });
  // After a failed insert the window stays open with its rows, so Ok can be pressed again.
  if (added) closeForm();
}

void Aggiornamento::Command3_Click() { closeForm(); }

void Aggiornamento::closeEvent(QCloseEvent* e) {
  // A window waiting for its reply stays until the reply is in.
  if (fetching_) {
    // Ignoring the event makes Qt keep the window. One that went away here could take its members
    // from under Command1_Click, which uses them as soon as fetchText returns.
    e->ignore();
    return;
  }
  ChildForm::closeEvent(e);
}

}  // namespace kp
