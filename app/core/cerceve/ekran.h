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
//   switching the state only switches the page. A pushed screen declares its bar once
//   (barAta): the frame puts it over the content and over every state page alike.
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
//
// Every read of what a screen shows goes through the one load road, yukle(): `oku` sends the
// requests (with the screen as their owner) and returns the answer; `uygula` keeps it, fills
// the widgets that exist and says whether there is anything to show. The frame shows the
// spinner at first (a refresh keeps what is on show), applies only the newest load's answer,
// and only while the tree it was asked for is still selected (agacaBagli); it ends quietly when
// the screen goes, shows the error page with "Tekrar dene" (which runs the same load again) for
// a failure, the empty page with `bos` for an empty answer, and the content otherwise.
// yenidenYukle() runs the last load again (a refresh button, F5, after a write).
//
//     UyelerEkrani::UyelerEkrani(Baglam& b) : b_(b) {
//         barAta([](QWidget* e) { return new UstBar(dil::ce("Üyeler ve davetler"), true, e); });
//         yukle(b_, [this] { return b_.api->get("uyeler", sorgu(), this); },
//               [this](const Kayit& c) {
//                   uyeler_ = c["uyeler"].ogeler();
//                   if (liste_) liste_->doldur(uyeler_);  // null until the content is built
//                   return !uyeler_.empty();
//               },
//               YuklemeAyari().bos(dil::metin("Kayıt yok.")).agaca());
//     }
//
// `oku` may be a coroutine of the screen (several requests, gorev::hepsi); `uygula` may return
// void when an answer is never empty. The content is built after the first answer, so kur()
// and guncelle() read the kept answer.

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QStackedWidget;
struct Baglam;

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

    // How a load is shown; each screen's rules say which it needs. Set in a chain:
    // YuklemeAyari().bos(dil::metin("Kayıt yok.")).agaca(); dil::metin marks it for en.json.
    struct YuklemeAyari {
        QString bosMetni;          // the empty page's text, in Turkish (looked up through dil::ce)
        bool agacaBagli = false;   // applied only while the tree it was asked for is still selected
        bool tekrarDene = true;    // the error page offers "Tekrar dene"
        bool eskisiKalir = false;  // a failed refresh keeps the content; the error goes to the message bar
        bool kendiMetni = false;   // a failure not from the service shows its own text, not the general one
        bool hataKalir = false;    // after a failure the error page stays: later answers are not shown

        YuklemeAyari& bos(QString turkce) {
            bosMetni = std::move(turkce);
            return *this;
        }
        YuklemeAyari& agaca() {
            agacaBagli = true;
            return *this;
        }
        YuklemeAyari& tekrarsiz() {
            tekrarDene = false;
            return *this;
        }
        YuklemeAyari& eskisiKalsin() {
            eskisiKalir = true;
            return *this;
        }
        YuklemeAyari& kendiMetniyle() {
            kendiMetni = true;
            return *this;
        }
        YuklemeAyari& hataKalsin() {
            hataKalir = true;
            return *this;
        }
    };

    // Whether a load is under way; runs the last load again (nothing before the first).
    bool yukluyor() const { return yukluyor_; }
    void yenidenYukle();

Q_SIGNALS:
    // The newest load has ended: applied, failed, or dropped for another tree. Not when the
    // screen went first, nor for a load a newer one replaced.
    void yuklemeBitti();

protected:
    // Starts a load (see the header): `oku()` returns a QCoro::Task of the answer, `uygula`
    // takes the answer and returns whether there is anything to show (or void: always).
    template <class Oku, class Uygula>
    void yukle(Baglam& b, Oku oku, Uygula uygula, const YuklemeAyari& ayar);
    // (An overload, not a default argument: the nested struct's defaults are not usable in a
    // default argument inside the class, which clang refuses.)
    template <class Oku, class Uygula>
    void yukle(Baglam& b, Oku oku, Uygula uygula) {
        yukle(b, std::move(oku), std::move(uygula), YuklemeAyari());
    }

    // A pushed screen's bar (its title and way back), made by `yap` over the content and over
    // each state page of every build. Set it in the constructor.
    void barAta(std::function<QWidget*(QWidget* ebeveyn)> yap);
    // The bar over this build's content, for kur() to add its buttons; null without one.
    template <class T>
    T* bar() const {
        return qobject_cast<T*>(icerikBari_.data());
    }

    // Lays out the content into the fresh, empty `sayfa` (it has no layout yet).
    virtual void kur(QWidget* sayfa) = 0;
    // Fills the built content from the state; called after every build.
    virtual void guncelle() {}
    // The error state's "Tekrar dene": the last load again.
    virtual void yenidenDene() { yenidenYukle(); }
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
    // An answer ready to apply: keeps it and says whether there is anything to show.
    using Uygulayici = std::function<bool()>;
    using Okuyucu = std::function<QCoro::Task<Uygulayici>()>;
    template <class Oku, class Uygula>
    static QCoro::Task<Uygulayici> okuVeHazirla(Oku oku, Uygula uygula);
    void yukleIc(Baglam& b, Okuyucu oku, const YuklemeAyari& ayar);
    QCoro::Task<> yuklemeyiYurut(Okuyucu oku, int no);
    void yuklemeHatasi(const std::exception_ptr& hata);
    QWidget* barliSayfa(QWidget* sayfa, QPointer<QWidget>* bar);

    void goster();
    bool hataKaldi() const { return yuklemeAyari_.hataKalir && hal_ == Hal::Hata; }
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
    std::function<QWidget*(QWidget*)> barYap_;
    QPointer<QWidget> icerikBari_;
    // The last load, for its retry; the answer of a load numbered below yuklemeNo_ is dropped.
    Baglam* yuklemeBaglami_ = nullptr;
    Okuyucu sonYukleme_;
    YuklemeAyari yuklemeAyari_;
    std::optional<qint64> yuklemeAgaci_;
    int yuklemeNo_ = 0;
    bool yukluyor_ = false;
    bool cevapVar_ = false;  // an answer of a load was applied once
    bool tekrarDeneVar_ = true;
    int kurulum_ = 0;
    bool gosterildi_ = false;
    bool odakVerildi_ = false;  // the content has been on show once
};

template <class Oku, class Uygula>
QCoro::Task<Ekran::Uygulayici> Ekran::okuVeHazirla(Oku oku, Uygula uygula) {
    // By value: both live in this frame for as long as the read runs.
    auto cevap = co_await oku();
    co_return [uygula = std::move(uygula), cevap = std::move(cevap)]() mutable {
        if constexpr (std::is_void_v<decltype(uygula(std::move(cevap)))>) {
            uygula(std::move(cevap));
            return true;
        } else {
            return bool(uygula(std::move(cevap)));
        }
    };
}

template <class Oku, class Uygula>
void Ekran::yukle(Baglam& b, Oku oku, Uygula uygula, const YuklemeAyari& ayar) {
    yukleIc(
        b, [oku = std::move(oku), uygula = std::move(uygula)] { return okuVeHazirla(oku, uygula); }, ayar);
}
