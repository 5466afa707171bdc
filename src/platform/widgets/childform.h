#pragma once
// The pattern of every child window: one class, one instance, a fixed size given in twips,
// a load step that runs once per opening and an activation step that runs on every activation.
#include <functional>
#include <map>

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace kp {

class ChildForm : public QWidget {
  Q_OBJECT
 public:
  // `className` becomes the object name; width and height are the window's outer size in twips.
  ChildForm(const QString& className, const QString& caption, int widthTwips, int heightTwips,
            QWidget* parent = nullptr);

  // Load: runs once, right after the host creates the window and before it is first shown.
  virtual void Form_Load() {}
  // Activation: runs every time the window becomes the active child (also right after opening).
  virtual void Form_Activate() {}
  // Whether the frame offers a maximise button (most windows have none).
  virtual bool maximisable() const { return false; }

  // Closes the window; the instance is destroyed and the next opening loads it afresh.
  void closeForm();

  // For windows whose controls fill their design size to its edges: that size becomes the
  // client area, and the frame comes around it.
  void useDesignAsClientArea(int widthTwips, int heightTwips);

  // Places a control by its design rectangle in twips (relative to the client area).
  static void place(QWidget* w, int left, int top, int width, int height);

  // Frame captions dark red, labels and inputs dark blue, Verdana 9.75: the house style. Only
  // a frame's caption takes its colour; the controls inside keep their own.
  static void styleFrame(QWidget* frame);
  // The same for a window whose frame captions have a colour of their own.
  static void styleFrame(QWidget* frame, const QColor& caption);
  // The colour a frame's caption (or any other control's text) is painted in.
  static QColor captionColour(const QWidget* w);
  static void styleInput(QWidget* w);
};

// Opens, finds and closes the one instance of each child window. The main window owns the real
// one (over its QMdiArea); windows reach it only through this interface.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Creates the window (its load runs) or, when it is open, brings it to the front; activates it.
  virtual QWidget* open(const QString& className) = 0;
  virtual QWidget* find(const QString& className) const = 0;  // nullptr when not open
  virtual void close(const QString& className) = 0;
};

using FormFactory = std::function<ChildForm*()>;

// Where each area registers its windows (see the areas' register functions): child windows
// under the main window, and windows of their own (tool windows, one instance each).
class WindowRegistry {
 public:
  virtual ~WindowRegistry() = default;
  virtual void registerForm(const QString& className, FormFactory factory) = 0;
  virtual void registerTool(const QString& className, std::function<QWidget*()> factory) = 0;
};

// The host over a QMdiArea, with one factory per window class name. A window whose load throws
// is discarded and the error shown in a message box.
class MdiWindowHost : public WindowHost {
 public:
  explicit MdiWindowHost(QMdiArea* area);
  ~MdiWindowHost() override;
  MdiWindowHost(const MdiWindowHost&) = delete;
  MdiWindowHost& operator=(const MdiWindowHost&) = delete;
  void registerForm(const QString& className, FormFactory factory);
  bool knows(const QString& className) const;
  QWidget* open(const QString& className) override;
  QWidget* find(const QString& className) const override;
  void close(const QString& className) override;
  QMdiArea* area() const { return area_; }

 private:
  void activated(QMdiSubWindow* sub);
  void restoreMaximisedBut(QMdiSubWindow* keep);
  void runActivate(QMdiSubWindow* sub);

  QMdiArea* area_;
  std::map<QString, FormFactory> factories_;
  QMetaObject::Connection activation_;
  QPointer<QMdiSubWindow> lastActivated_;  // whose Form_Activate ran last
  int activations_ = 0;
  bool restoring_ = false;
};

}  // namespace kp
