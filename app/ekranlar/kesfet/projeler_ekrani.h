#pragma once
// Cross-tree projects: topic pages that families of different trees share. The list searches and
// opens them and starts new ones; a project's page offers joining, leaving, its forum and, to its
// manager, closing, and lists the persons of every tree put into it. Neither names a tree.

#include <QPointer>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class AramaGirdisi;
class Dugme;
class QBoxLayout;
class RenkliBaslik;
class SatirListesi;
class Yazi;
struct Baglam;

class ProjelerEkrani : public Ekran {
    Q_OBJECT
public:
    explicit ProjelerEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // Loads the list for the field's text as it is now (the search's submit).
    void ara();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> projeAc(qint64 id);
    QCoro::Task<void> yeni();

    Baglam& b_;
    AramaGirdisi* arama_;
    QString sorgu_;  // the text last submitted, trimmed
    std::optional<std::vector<Kayit>> projeler_;
    SatirListesi* liste_ = nullptr;
    Yazi* bos_ = nullptr;
};

class ProjeEkrani : public Ekran {
    Q_OBJECT
public:
    ProjeEkrani(Baglam& b, qint64 projeId, QWidget* ebeveyn = nullptr);

    // An entry's name line: the name, two spaces, the birth year and "–" with the death year.
    static QString girdiBasligi(const Kayit& girdi);
    // Its lines below: the place, the note, who added it and from which tree.
    static QStringList girdiAltSatirlari(const Kayit& girdi);

Q_SIGNALS:
    void islemBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> is(QString eylem, Kayit ek = Kayit::nesne());
    QCoro::Task<void> kapat();

    Baglam& b_;
    qint64 projeId_;
    Kayit proje_;
    RenkliBaslik* ad_ = nullptr;
    Yazi* satir_ = nullptr;
    QWidget* aciklamaKarti_ = nullptr;
    Yazi* aciklama_ = nullptr;
    Dugme* katil_ = nullptr;
    Dugme* ayril_ = nullptr;
    Dugme* kapat_ = nullptr;
    Yazi* bos_ = nullptr;
    SatirListesi* kisiler_ = nullptr;
};
