#pragma once
// The frame of every screen. A screen keeps its state in members and lays its content out from
// that state in one place, kur(), which the frame calls after each state change and whenever
// the language or a display format changes (hepsiniYenidenKur), for every live screen, those
// beneath the top one included.
//
// Inputs keep their text across builds: make them once, as members, through kalici(); kur()
// only places and labels them. Everything else kur() makes is dropped at the next build.
//
//     class OrnekEkrani : public Ekran {
//         QLineEdit* _ad = kalici(new QLineEdit);
//         void kur(QWidget* sayfa) override {
//             auto* duzen = new QVBoxLayout(sayfa);
//             duzen->addWidget(new QLabel(dil::ce("Ad")));
//             _ad->setPlaceholderText(dil::ce("Ad"));
//             duzen->addWidget(_ad);
//         }
//     };

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class Ekran : public QWidget {
    Q_OBJECT
public:
    // What the screen shows: a spinner while loading, a note when there is nothing, the error
    // with a retry when the whole content failed, or the content that kur() lays out.
    enum class Hal { Yukleniyor, Bos, Hata, Icerik };

    explicit Ekran(QWidget* ebeveyn = nullptr);
    ~Ekran() override;

    // Builds the screen again from its state now.
    void yenidenKur();
    // Builds every live screen again: for a change of language or display format.
    static void hepsiniYenidenKur();
    static QList<Ekran*> acikEkranlar();

    // The state; each setter builds the screen again.
    Hal hal() const { return _hal; }
    QString halMetni() const { return _halMetni; }
    void yukleniyorGoster();
    // `turkce` is our own text, looked up through dil::ce at every build so it follows a
    // language change; an error text is shown as given (the service's message as sent).
    void bosGoster(const QString& turkce);
    void hataGoster(const QString& metin);
    void icerikGoster();

    // How many times the screen was built; tells a test a build really ran.
    int kurulumSayisi() const { return _kurulum; }

protected:
    // Lays out the content into the fresh, empty `sayfa` (it has no layout yet).
    virtual void kur(QWidget* sayfa) = 0;
    // The error state's "Tekrar dene".
    virtual void yenidenDene() {}
    // The page of the loading, empty and error states; a screen may draw its own.
    virtual void halSayfasiKur(QWidget* sayfa);

    // Keeps `w` across builds (see above) and hands it back.
    template <class T>
    T* kalici(T* w) {
        _kalicilar.append(w);
        return w;
    }

    void showEvent(QShowEvent* olay) override;

private:
    Hal _hal = Hal::Icerik;
    QString _halMetni;
    QPointer<QWidget> _sayfa;
    QList<QPointer<QWidget>> _kalicilar;
    int _kurulum = 0;
};
