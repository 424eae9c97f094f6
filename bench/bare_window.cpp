// The yardstick for bench/run: the least a Qt Widgets program of the game's
// size can be. One window with the game's fixed 499 x 505 client area at the
// game's place, one label and one button, the default style, nothing else.
//
// With --blink the label is hidden and shown every 300 ms, as the game blinks
// the player's name on the character choice: the floor for that screen's CPU use.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(499, 505);
    window.move(265, 143);
    auto* label = new QLabel(QStringLiteral("Bare window"), &window);
    label->move(20, 20);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    button->setGeometry(216, 384, 75, 25);
    QTimer blink;
    if (app.arguments().contains(QStringLiteral("--blink"))) {
        blink.setTimerType(Qt::PreciseTimer);  // as the game's timers
        QObject::connect(&blink, &QTimer::timeout, label, [label] { label->setVisible(label->isHidden()); });
        blink.start(300);
    }
    window.show();
    return app.exec();
}
