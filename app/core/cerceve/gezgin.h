#pragma once
// The root navigator: one stack of pages over the root content, with the modal layers (dialogs,
// sheets) and the message bar above them. Screens reach it through the session context.
//
// Every page and layer ends its opener's await exactly once: with the value given when it was
// closed on purpose (pop, kapat), or with a null result whichever other way it went (pop to
// first, replaced, deleted, the navigator destroyed).

#include <QCoroTask>
#include <QFuture>
#include <QKeySequence>
#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "core/cerceve/katman.h"
#include "core/cerceve/mesaj_cubugu.h"

class QStackedWidget;
class QToolButton;

class Gezgin : public QWidget {
    Q_OBJECT
public:
    explicit Gezgin(QWidget* ebeveyn = nullptr);
    ~Gezgin() override;

    // Swaps what lies under every page (the sign-in screen, the shell); the old content is
    // deleted. Pages pushed above stay open.
    void kokIcerikAyarla(QWidget* icerik);
    QWidget* kokIcerik() const;

    // Shows `sayfa` on top and takes it as its own. The result is what pop or kapat gives.
    QCoro::Task<QVariant> push(QWidget* sayfa);
    // Closes the top page with `sonuc`; the root content is never popped.
    void pop(const QVariant& sonuc = {});
    // Puts `sayfa` in the top page's place (the old one's opener gets null); with no page
    // pushed it is a push.
    QCoro::Task<QVariant> replace(QWidget* sayfa);
    // Closes every page above the root content; each opener gets null.
    void ilkineDon();
    // Pages in the stack, the root content counted: 1 when nothing is pushed.
    int derinlik() const { return int(sayfalar_.size()) + 1; }
    // The page on top (the root content when nothing is pushed).
    QWidget* ust() const;
    // The pages pushed above the root content, lowest first.
    QList<QWidget*> sayfalar() const;
    // Brings the pushed `sayfa` to the top, the pages that stood above it kept beneath it in
    // their order (its layers come up with it). False when it is not in the stack.
    bool oneGetir(QWidget* sayfa);

    // A modal dialog centred in the window / a sheet rising from its bottom edge, over the top
    // page. Takes `icerik` as its own and deletes it at close, so give what the opener needs
    // as the result.
    QCoro::Task<QVariant> diyalog(QWidget* icerik, KatmanSecenek secenek = {});
    QCoro::Task<QVariant> altPanel(QWidget* icerik, KatmanSecenek secenek = {});
    // Open layers, lowest first.
    QList<Katman*> katmanlar() const;

    // Closes the page, dialog or sheet that holds `icindeki` with `sonuc`. False when it is in
    // none of them (the root content is never closed).
    static bool kapat(QWidget* icindeki, const QVariant& sonuc = {});

    // A back button that closes the page (or layer) it is placed in; its icon follows the
    // text direction.
    static QToolButton* geriDugmesi(QWidget* ebeveyn);
    // The keys of "back" (Alt+Left): they close the top layer as Esc would, else the top page.
    static QKeySequence geriTuslari();
    void geriGit();

    // The message bar: red for failures, the theme's green for notes. A new one replaces the
    // one shown at once; each hides by itself after mesajSuresiMs.
    void mesajGoster(const QString& metin, bool hata = false);
    MesajCubugu* mesajCubugu() const { return mesaj_; }
    static inline int mesajSuresiMs = 4000;

Q_SIGNALS:
    // The stack changed (push, pop, replace, root swap).
    void degisti();

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    struct Sayfa {
        QWidget* widget;
        QPromise<QVariant> sonucSozu;
        QPointer<QWidget> acan;  // the control that had the focus when the page opened
    };

    QFuture<QVariant> ekle_(QWidget* sayfa);
    void cikar(std::size_t sira, const QVariant& sonuc);
    void sayfaGitti(QWidget* sayfa);
    QFuture<QVariant> katmanAc(Katman::Tur tur, QWidget* icerik, KatmanSecenek secenek);
    void guncelleIc();
    void odakKaybolduysa();
    void mesajYerlestir();

    QStackedWidget* yigin_ = nullptr;
    QPointer<QWidget> kok_;
    std::vector<Sayfa> sayfalar_;
    QPointer<MesajCubugu> mesaj_;
    // Where the focus goes back once the pages taken off the stack are gone: the control
    // that opened the lowest of them.
    QPointer<QWidget> donusOdagi_;
};
