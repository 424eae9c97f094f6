/*
 * Keeps, for a widget, the labels its accessible name and description are read from. The links
 * live in a child object of the widget, made at the first nameAfter or describeAfter and destroyed
 * with the widget. Texts are fetched at each query, so a label's new text needs no new link.
 */
#include "toolkit/access/label_links.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace {

// The labels a widget takes its accessible name or description from.
class LabelLinks : public QObject {
public:
    explicit LabelLinks(QWidget* widget) : QObject(widget) {}

    static LabelLinks* of(const QWidget* widget)
    {
        // The class has no Q_OBJECT, so the search needs dynamic_cast rather than qobject_cast.
        for (QObject* child : widget->children())
            if (auto* links = dynamic_cast<LabelLinks*>(child)) return links;
        return nullptr;
    }

    static LabelLinks* make(QWidget* widget)
    {
        LabelLinks* links = of(widget);
        return links ? links : new LabelLinks(widget);
    }

    QList<QPointer<QWidget>> name;
    QList<QPointer<QWidget>> description;
};

QString textOf(QWidget* label)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    return iface ? iface->text(QAccessible::Name) : QString();
}

}  // namespace

void nameAfter(QWidget* widget, const QList<QWidget*>& labels)
{
    auto* links = LabelLinks::make(widget);
    links->name = {labels.begin(), labels.end()};
}

void describeAfter(QWidget* widget, const QList<QWidget*>& labels)
{
    auto* links = LabelLinks::make(widget);
    links->description = {labels.begin(), labels.end()};
}

std::optional<QString> linkedName(const QWidget* widget)
{
    const LabelLinks* links = LabelLinks::of(widget);
    if (!links || links->name.isEmpty()) return std::nullopt;
    QStringList texts;
    // A destroyed label has become null and is skipped, while a hidden one still counts: "A", a
    // deleted label and "B" give "A, B".
    for (QWidget* label : links->name)
        if (label) texts << textOf(label);
    return texts.join(QStringLiteral(", "));
}

std::optional<QString> linkedDescription(const QWidget* widget)
{
    const LabelLinks* links = LabelLinks::of(widget);
    if (!links || links->description.isEmpty()) return std::nullopt;
    for (QWidget* label : links->description)
        if (label && label->isVisible()) return textOf(label);
    // Links exist but none is shown: an empty text, not nullopt, which would mean no links.
    return QString();
}
