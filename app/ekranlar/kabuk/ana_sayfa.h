#pragma once
// The home tab: a summary of the selected tree (counters that lead to the other tabs and
// lists), prompts for what to do next, the latest memories, the special days of the coming
// 30 days and the latest changes. It reads the shared state and loads two summaries itself.

#include <QCoroTask>
#include <any>
#include <functional>
#include <optional>

#include "core/ekran.h"
#include "core/kayit.h"

class Durum;

// Views of other families that the home screen embeds, set when they land. Until then their
// places stay empty (the status strip) or plain (a memory's picture).
struct AnaSayfaYapicilari {
    // The family members' status strip at the top of the list. The refresh calls its slot
    // yukle() when it has one.
    std::function<QWidget*(Durum*)> durumSerit;
    // The thumbnail of a memory's first media record, 130 × 88.
    std::function<QWidget*(const Kayit& medya)> medyaKucuk;
};

namespace ana_sayfa {
AnaSayfaYapicilari& yapicilar();
}  // namespace ana_sayfa

class AnaSayfa : public Ekran {
    Q_OBJECT
public:
    explicit AnaSayfa(Durum* durum, QWidget* ebeveyn = nullptr);

    // The last loaded summaries: none while the selected tree's is not in.
    const std::optional<Kayit>& ozet() const { return _ozet; }
    const Kayit& aniOzet() const { return _aniOzet; }
    std::optional<qint64> yukluAgacId() const { return _yukluAgacId; }

    // The refresh (its button and F5): the statuses, the message count, the tree, then the
    // summaries.
    QCoro::Task<void> yenile();

Q_SIGNALS:
    // Asks the shell to show the tab of this index (0 home … 4 more).
    void sekmeIstendi(int sira);

protected:
    void kur(QWidget* sayfa) override;

private:
    // What a tile, prompt or row does when pressed: a tab, or a screen opened by name.
    struct Eylem {
        int sekme = -1;
        QString ad;
        std::any arguman;
    };
    void _calistir(const Eylem& eylem);
    void _agacKontrol();
    QCoro::Task<void> _yukle();
    void _mesajlariAc();

    QWidget* _ustBar(QWidget* ebeveyn);
    QWidget* _karolar(QWidget* ebeveyn);
    void _gorevler(QLayout* duzen, QWidget* ebeveyn);
    QWidget* _sonAnilar(QWidget* ebeveyn);
    QWidget* _ozelGunler(QWidget* ebeveyn);
    QWidget* _sonDegisiklikler(QWidget* ebeveyn);
    QWidget* _istem(const QString& metin, bool amber, const QString& ad, QWidget* ebeveyn);

    Durum* _durum;
    std::optional<Kayit> _ozet;
    Kayit _aniOzet;
    std::optional<qint64> _yukluAgacId;
    QWidget* _durumSerit = nullptr;  // kept across builds
    bool _yenileniyor = false;
};
