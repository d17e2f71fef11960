// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessibility.h"

#include "ui/HandOverButton.h"
#include "ui/LinkLabel.h"
#include "ui/SpokenStatus.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace {

// A link: its text as name, the hint as description, and a press action that follows it.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(TLinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return Label()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            emit Label()->Activated();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TLinkLabel* Label() const { return static_cast<TLinkLabel*>(widget()); }
};

// The hand-over button exists for a reader only while it is shown, which is never longer than
// one handler: by the time the reader asks about the focus it held, there is no such object,
// and the reader drops the event instead of announcing an unnamed button.
class HandOverAccessible : public QAccessibleWidget {
public:
    explicit HandOverAccessible(THandOverButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && widget()->isVisible(); }
};

// A plain container lists only the children that exist for a reader, so that walking the tree
// never meets the hand-over button.
class ContainerAccessible : public QAccessibleWidget {
public:
    explicit ContainerAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> children = Children();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> Children() const {
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* each = QAccessibleWidget::child(i);
            if (each && each->isValid()) {
                children.append(each);
            }
        }
        return children;
    }
};

QAccessibleInterface* ProgramRoles(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (className == QLatin1String("TLinkLabel")) {
        return new LinkAccessible(static_cast<TLinkLabel*>(widget));
    }
    if (className == QLatin1String("THandOverButton")) {
        return new HandOverAccessible(static_cast<THandOverButton*>(widget));
    }
    if (className == QLatin1String("TSpokenStatus")) {
        // Inside a status bar, a reader says a notice without naming its role first.
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    }
    if (className == QLatin1String("TSpokenNotice")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (className == QLatin1String("QWidget") &&
        object->metaObject() == &QWidget::staticMetaObject) {
        return new ContainerAccessible(widget);
    }
    // A plain frame is one of the windows' bevels.
    if (className == QLatin1String("QFrame") && object->metaObject() == &QFrame::staticMetaObject) {
        return new QAccessibleWidget(widget, QAccessible::Whitespace);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(&ProgramRoles);
        return true;
    }();
    (void)installed;
}
