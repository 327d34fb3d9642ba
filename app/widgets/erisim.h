#pragma once
// What assistive tools see of the kit's buttons. Qt's own interface for a checkable button
// offers only "toggle", which flips the check without the click every screen listens to; these
// make each action of a button exactly a click, and report its state.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class DugmeErisimi : public QAccessibleWidget {
public:
    DugmeErisimi(QAbstractButton* dugme, QAccessible::Role rol) : QAccessibleWidget(dugme, rol) {}

    QAbstractButton* dugme() const { return static_cast<QAbstractButton*>(widget()); }

    // A check box while the button is checkable (that may change after it was made).
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& ad) override;
    QStringList keyBindingsForAction(const QString& ad) const override;
};

// An item a view draws itself (a tree card, a list row), offered to assistive tools as a child
// of the view's interface: no object or children of its own, a press-like action set. Subclasses
// give the validity, the name, the place, the role, the state and the actions.
class CizilenOgeErisimi : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit CizilenOgeErisimi(QWidget* gorunum) : gorunum_(gorunum) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType t) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QWidget* gorunum() const { return gorunum_; }
    // `alan` (in the view's coordinates) on the screen, as rect() gives it.
    QRect ekranda(const QRect& alan) const;

private:
    QPointer<QWidget> gorunum_;
};

// The drawn items' interfaces made so far, by a key of the view's (a card's or a row's
// position); registered with Qt when made, all deleted together when the items change.
class CizilenOgeler {
public:
    CizilenOgeler() = default;
    Q_DISABLE_COPY_MOVE(CizilenOgeler)
    ~CizilenOgeler() { temizle(); }
    template <class Yap>
    QAccessibleInterface* al(int anahtar, Yap yap) {
        auto it = ogeler_.find(anahtar);
        if (it == ogeler_.end()) it = ogeler_.insert(anahtar, kaydet(yap()));
        return *it;
    }
    // The key `a` was made for; -1 when it is none of these.
    int anahtari(const QAccessibleInterface* a) const {
        return ogeler_.key(const_cast<QAccessibleInterface*>(a), -1);
    }
    void temizle();

private:
    static QAccessibleInterface* kaydet(QAccessibleInterface* a);
    QHash<int, QAccessibleInterface*> ogeler_;
};

// A view that draws its rows itself, offered as a list whose children are the rows' drawn items.
// `L` is the view: satirErisimi(satir) gives a row's item, satirSirasi(item) its row.
template <class L>
class CizilenListeErisimi : public QAccessibleWidget {
public:
    explicit CizilenListeErisimi(L* liste) : QAccessibleWidget(liste, QAccessible::List) {}
    L* liste() const { return static_cast<L*>(widget()); }

    int childCount() const override { return liste()->model() ? liste()->model()->rowCount() : 0; }
    QAccessibleInterface* child(int i) const override {
        return i >= 0 && i < childCount() ? liste()->satirErisimi(i) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override { return liste()->satirSirasi(c); }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex i = liste()->indexAt(liste()->viewport()->mapFromGlobal(QPoint(x, y)));
        return i.isValid() ? liste()->satirErisimi(i.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex i = liste()->currentIndex();
        return liste()->hasFocus() && i.isValid() ? liste()->satirErisimi(i.row()) : nullptr;
    }
};

namespace erisim {
// Makes the kit's buttons (Dugme, IkonDugme, YuzenDugme, Anahtar) use DugmeErisimi; each of them calls
// it when made, so it is in place before anyone asks.
void dugmeleriKur();
// Gives DugmeErisimi to a button class of a screen's own (one without Q_OBJECT, which no factory
// can tell from Qt's own classes); call it in that class's constructor.
void dugmeErisimiKur(QAbstractButton* dugme);
// Tells assistive tools that the state of `w` changed (a tab selected, a chip checked).
void durumDegisti(QWidget* w, const QAccessible::State& degisen);
}  // namespace erisim
