#include "utilities/windows/frm_helpdesk.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/net/fetch.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "utilities/help_desk.h"

namespace kp::utilities {

namespace {

constexpr const char* kExplanation =
    "With this form you can send a message to the help desk. The reply will be sent to you by "
    "email as soon as possible. Before clicking the \"send\" button be sure that you're connected "
    "to Internet.";

}  // namespace

frm_helpdesk::frm_helpdesk() : ChildForm("frm_helpdesk", "Help Desk", 5040, 5520) {
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Label1_0", K::Label, kExplanation, 120, 90, 4665, 1245},
      {"Label1_1", K::Label, "Your name:", 120, 1380, 4665, 255},
      {"nome", K::Edit, "", 120, 1635, 4665, 330},
      {"Label1_2", K::Label, "Your email address:", 120, 2025, 4665, 255},
      {"email", K::Edit, "", 120, 2280, 4665, 330},
      {"Label1_3", K::Label, "Subject:", 120, 2670, 4665, 255},
      {"subject", K::Edit, "", 120, 2925, 4665, 330},
      {"Label1_4", K::Label, "Message:", 120, 3315, 4665, 255},
      {"Command1", K::Button, "Send", 1080, 4620, 1215, 375},
      {"Command2", K::Button, "Cancel", 2610, 4620, 1215, 375},
  });
  const FormControls& c = *controls_;
  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  c.get<QLabel>("Label1_0")->setWordWrap(true);
  nome = c.get<FocusSelectEdit>("nome");
  email = c.get<FocusSelectEdit>("email");
  subject = c.get<FocusSelectEdit>("subject");
  // The message: several lines with a vertical scroll bar, so no one-line box of the table.
  messaggio = new QPlainTextEdit(this);
  messaggio->setObjectName("messaggio");
  place(messaggio, 120, 3570, 4665, 960);
  styleInput(messaggio);
  messaggio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  messaggio->setTabChangesFocus(true);

  // Enter: name, e-mail address, subject, then the message (where Enter starts a new line).
  connect(nome, &QLineEdit::returnPressed, this, [this] { email->setFocus(Qt::OtherFocusReason); });
  connect(email, &QLineEdit::returnPressed, this,
          [this] { subject->setFocus(Qt::OtherFocusReason); });
  connect(subject, &QLineEdit::returnPressed, this,
          [this] { messaggio->setFocus(Qt::OtherFocusReason); });
  connect(c.get<QPushButton>("Command1"), &QPushButton::clicked, this,
          [this] { Command1_Click(); });
  connect(c.get<QPushButton>("Command2"), &QPushButton::clicked, this,
          [this] { Command2_Click(); });
}

frm_helpdesk::~frm_helpdesk() = default;

void frm_helpdesk::Form_Load() {
  // This window has no minimise button either.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMinimizeButtonHint);
}

void frm_helpdesk::Command1_Click() {
  if (sending_) return;
  HelpDeskTexts t;
  t.nome = nome->text().toStdString();
  t.email = email->text().toStdString();
  t.subject = subject->text().toStdString();
  t.messaggio = messaggio->toPlainText().toStdString();
  if (const std::optional<Notice> n = checkHelpDesk(t)) {
    messages().show(n->text, n->icon, MsgButtons::Ok);
    return;
  }
  const QUrl url = QUrl::fromEncoded(config().webSite.toUtf8() + helpDeskRequest(t).c_str());
  sending_ = true;
  const FetchResult reply = fetchText(url, config().requestTimeoutMs);
  sending_ = false;
  if (!reply.ok()) {
    // Nothing reached the help desk: the window stays, with everything typed, to send again.
    messages().show(std::string(MsgHelpDeskFailed) + "\n" + reply.error, MsgIcon::Exclamation,
                    MsgButtons::Ok);
    return;
  }
  const Notice outcome = helpDeskOutcome(reply.text);
  messages().show(outcome.text, outcome.icon, MsgButtons::Ok);
  closeForm();
}

void frm_helpdesk::Command2_Click() { closeForm(); }

void frm_helpdesk::closeEvent(QCloseEvent* e) {
  // A window waiting for its reply stays until the reply is in.
  if (sending_) {
    e->ignore();
    return;
  }
  ChildForm::closeEvent(e);
}

}  // namespace kp::utilities
