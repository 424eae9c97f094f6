#include "toolkit/controls/message_box.h"

#include "toolkit/core/fonts.h"
#include "toolkit/core/input_gate.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace {

std::optional<BoxPlacement> chosenPlacement;
QString boxTitle;

BoxPlacement placement()
{
    if (chosenPlacement) return *chosenPlacement;
    // A Wayland compositor places every window itself and lets a program
    // neither take the keyboard back nor keep a dialog above its parent (Qt 6.4
    // cannot ask it to): a box of its own could open anywhere, or go behind
    // the game at the next click on the board. Through XWayland it fares no
    // better (weston puts it beside the game). Drawn inside the game window it
    // stands over the board and keeps the keyboard.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return wayland ? BoxPlacement::InsideWindow : BoxPlacement::OwnWindow;
}

// The box's frame inside the game window: a title bar with the application's
// name over the box's text and "OK", centred over the window.
class FrameInWindow : public QFrame {
public:
    explicit FrameInWindow(QWidget* window) : QFrame(window)
    {
        setObjectName(QStringLiteral("dv_message_frame"));
        // The colours and font of a box of its own, not the game window's black.
        QPalette colours;
        const QPalette standard = QApplication::palette();
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                colours.setBrush(g, r, standard.brush(g, r));
            }
        setPalette(colours);
        QFont font = QApplication::font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        setFont(font);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        auto* title = new QLabel(boxTitle, this);
        title->setAutoFillBackground(true);
        title->setBackgroundRole(QPalette::Highlight);
        title->setForegroundRole(QPalette::HighlightedText);
        title->setContentsMargins(6, 3, 6, 3);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        layout->addWidget(title);
    }

    // Shows `box` in the frame, with the keyboard. `back` gets the keyboard
    // again when the box closes.
    void hold(QMessageBox* box, QWidget* back)
    {
        box->setWindowFlags(Qt::Widget);
        layout()->addWidget(box);
        setFocusProxy(box->defaultButton());
        adjustSize();
        const QWidget* window = parentWidget();
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
        m_box = box;
        m_back = back;
        box->installEventFilter(this);
        show();
        raise();
        // As if another window took the keyboard: a square keeps what it knew
        // of how it got the focus, and shows its frame again only if it did.
        box->defaultButton()->setFocus(Qt::ActiveWindowFocusReason);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The keyboard leaves the box before it hides, or Qt would hand it to
        // the next control that Tab reaches, as if the player had pressed Tab.
        if (event->type() == QEvent::Hide && watched == m_box) {
            if (m_back && m_back->isVisible())
                m_back->setFocus(Qt::ActiveWindowFocusReason);
            else
                parentWidget()->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    QWidget* m_box = nullptr;
    QPointer<QWidget> m_back;
};

// The window the box belongs to: the active one, or the game's when none is active.
QWidget* ownerWindow()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) return widget;
    return nullptr;
}

void runBox(QMessageBox::Icon icon, const QString& text)
{
    // One box at a time: a second one would stand over the first and neither
    // could be closed. Nothing the player does can ask for it (the gate holds
    // every control while a box is open), so this guards only the program.
    inputGate::install();
    if (inputGate::openedBox()) return;
    loadSystemFonts();  // the box is drawn in the desktop's font
    // The keyboard goes back to where it was once the box has closed.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<QWidget> window = QApplication::activeWindow();
    std::unique_ptr<FrameInWindow> frame;
    if (placement() == BoxPlacement::InsideWindow)
        if (QWidget* owner = ownerWindow()) frame = std::make_unique<FrameInWindow>(owner);
    // Else a child of the game window, so window managers keep it above the game.
    QMessageBox box(icon, boxTitle, text, QMessageBox::NoButton, frame ? frame.get() : window.data());
    box.setObjectName(QStringLiteral("dv_message_box"));
    // Its name holds the box's text, so that a braille display shows it on the
    // focused line. It is named before it gets its text: every name Qt tells
    // screen readers of is then this one (Orca 48, told of a plain "OK" after
    // the focus had come, said the button twice).
    auto* ok = new QPushButton;
    ok->setAccessibleName(QStringLiteral("OK. ") + text);
    ok->setText(QStringLiteral("OK"));
    box.addButton(ok, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setModal(false);  // the gate holds the input; a modal box would also block closing the game
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int textWidth = frame ? frame->parentWidget()->width() - 60 : screen ? screen->geometry().width() / 2 : 0;
    if (textWidth > 0) box.setStyleSheet(QStringLiteral("QLabel { max-width: %1px; }").arg(textWidth));
    QWidget* shown = frame ? static_cast<QWidget*>(frame.get()) : &box;
    inputGate::openBox(shown);  // from here on only the box acts
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    if (frame) {
        frame->hold(&box, focus);
    } else {
        box.show();  // the box settles its size as it is shown
        if (screen) {
            const QSize size = box.frameGeometry().size();
            box.move(screen->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
        }
        box.raise();
        box.activateWindow();
    }
    loop.exec();
    shown->hide();
    inputGate::closeBox(shown);
    if (!frame && window && window->isVisible()) window->activateWindow();
    if (focus && focus->isVisible()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

void showMessageBox(const QString& text) { runBox(QMessageBox::NoIcon, text); }

void showErrorBox(const QString& text) { runBox(QMessageBox::Critical, text); }

void setMessageBoxTitle(const QString& title) { boxTitle = title; }

void setBoxPlacement(BoxPlacement chosen) { chosenPlacement = chosen; }

void closeMessageBoxes()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) box->reject();
}
