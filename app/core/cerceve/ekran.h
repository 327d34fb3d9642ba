#pragma once
// The frame of every screen. A screen builds its widgets once and updates them in place:
//
// - kur() lays out the content into a fresh page, once, and again only when the language, a
//   display format (hepsiniYenidenKur, for every live screen, those beneath the top one
//   included) or the text scale changes. It keeps pointers to the widgets that change.
// - guncelle() fills those widgets from the screen's state. The frame calls it after every
//   build; the screen calls it, or a narrower updater of its own, when its data changes, from
//   the one signal of the shared state it shows. An update never builds a widget tree again, so
//   scroll positions, focus, selection and open menus stay.
// - The loading, empty and error states are pages of their own, each built once per build;
//   switching the state only switches the page.
//
// Inputs keep their text across builds: make them once, as members, through kalici(); kur()
// only places and labels them. Everything else kur() makes is dropped at the next build.
//
//     class OrnekEkrani : public Ekran {
//         QLineEdit* ad_ = kalici(new QLineEdit);
//         QLabel* sayi_ = nullptr;
//         void kur(QWidget* sayfa) override {
//             auto* duzen = new QVBoxLayout(sayfa);
//             duzen->addWidget(new QLabel(dil::ce("Ad")));
//             duzen->addWidget(ad_);
//             duzen->addWidget(sayi_ = new QLabel);
//         }
//         void guncelle() override { sayi_->setText(QString::number(durum_->bildirimSayisi())); }
//     };

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

class Ekran : public QWidget {
    Q_OBJECT
public:
    // What the screen shows: a spinner while loading, a note when there is nothing, the error
    // with a retry when the whole content failed, or the content that kur() lays out.
    enum class Hal { Yukleniyor, Bos, Hata, Icerik };

    explicit Ekran(QWidget* ebeveyn = nullptr);
    ~Ekran() override;

    // Builds the content again (and the state pages): for a change of language or format.
    void yenidenKur();
    static void hepsiniYenidenKur();
    static QList<Ekran*> acikEkranlar();

    // The state; a setter shows its page, building it first only if this build has none.
    Hal hal() const { return hal_; }
    QString halMetni() const { return halMetni_; }
    void yukleniyorGoster();
    // `turkce` is our own text, looked up through dil::ce so it follows a language change; an
    // error text is shown as given (the service's message as sent).
    void bosGoster(const QString& turkce);
    void hataGoster(const QString& metin);
    void icerikGoster();

    // How many times the content was built; tells a test whether an update rebuilt it.
    int kurulumSayisi() const { return kurulum_; }

protected:
    // Lays out the content into the fresh, empty `sayfa` (it has no layout yet).
    virtual void kur(QWidget* sayfa) = 0;
    // Fills the built content from the state; called after every build.
    virtual void guncelle() {}
    // The error state's "Tekrar dene".
    virtual void yenidenDene() {}
    // The page of the loading, empty and error states, built once per build for `hal`; a
    // screen may draw its own. The frame sets the text of a child QLabel named "hataMetni" or
    // "bosMetni" on each state change.
    virtual void halSayfasiKur(QWidget* sayfa, Hal hal);

    // Whether the content of this build exists (kur() has run since the last rebuild).
    bool kuruldu() const { return icerik_ != nullptr; }

    // Keeps `w` across builds (see above) and hands it back.
    template <class T>
    T* kalici(T* w) {
        kalicilar_.append(w);
        return w;
    }

    void showEvent(QShowEvent* olay) override;
    // Tab runs through the screen in the order it was built (odak_sirasi::tabla).
    bool focusNextPrevChild(bool ileri) override;

private:
    void goster();
    // Gives the form its first field once its content is first on show.
    void ilkOdagiVer();
    void icerikKur();
    void temizle();
    QWidget* halSayfasiIc(Hal hal);

    Hal hal_ = Hal::Icerik;
    QString halMetni_;
    QStackedWidget* yigin_;
    QPointer<QWidget> icerik_;
    QPointer<QWidget> halSayfalari_[3];
    QList<QPointer<QWidget>> kalicilar_;
    int kurulum_ = 0;
    bool gosterildi_ = false;
    bool odakVerildi_ = false;  // the content has been on show once
};
