#!/usr/bin/env bash
# scripts/denetle's own rules on planted faults: a tiny tree that passes, then the same tree with
# one fault of each kind planted, which must fail, naming the planted line. Usage: $0 KOK
set -euo pipefail
kaynak=$1
gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

# A clean tree: what each rule allows where it allows it, and mentions in comments.
temiz="$gecici/temiz"
mkdir -p "$temiz/scripts" "$temiz/app/core/cerceve" "$temiz/app/widgets" "$temiz/app/ekranlar/hesap"
cp "$kaynak/scripts/denetle" "$temiz/scripts/"
cat > "$temiz/app/main.cpp" <<'C'
#include "core/cerceve/tema.h"
void kur() { Dil::i()->baslat(); }
C
cat > "$temiz/app/core/cerceve/tema.cpp" <<'C'
#include "core/cerceve/tema.h"
void uygula(QApplication& a, QFont& f) {
    a.setStyleSheet(QStringLiteral("QLabel { font-size: 12px; }"));
    f.setPointSizeF(11);
    f.setPixelSize(14);
}
C
cat > "$temiz/app/widgets/liste.cpp" <<'C'
#include "widgets/liste.h"
// Once read as Dil::i(); never setStyleSheet(...) or setPointSize here, nor duzen::bosalt.
void bosalt(QLayout* d) {
    while (QLayoutItem* o = d->takeAt(0)) delete o;
}
void ipucuAta(QWidget* w, const QString& m) { w->setToolTip(m.toHtmlEscaped()); }
QString adres() { return QStringLiteral("https://tarnelo.invalid/"); }  // a mention: ::i()
C
cat > "$temiz/app/ekranlar/hesap/ekran.cpp" <<'C'
#include "ekranlar/hesap/ekran.h"
#include "widgets/liste.h"
void Ekran::guncelle() { liste_->kimlikleAta(kayitlar_); }  // never setToolTip(ad) by hand
void Ekran::kur(QVBoxLayout* d) {
    d->setSpacing(0);
    d->setContentsMargins(0, tema::aralik::kucuk, 0, tema::pay::sayfa.bottom());
}
C

"$temiz/scripts/denetle" kurallar > "$gecici/cikti" 2>&1 || {
  cat "$gecici/cikti"
  echo "FAIL: the clean tree does not pass"
  exit 1
}

# ad | file | line planted at its end
sonuc=0
while IFS='|' read -r ad dosya satir; do
  agac="$gecici/$ad"
  cp -r "$temiz" "$agac"
  mkdir -p "$(dirname "$agac/$dosya")"
  printf '%s\n' "$satir" >> "$agac/$dosya"
  n=$(wc -l < "$agac/$dosya")
  if "$agac/scripts/denetle" kurallar > "$gecici/cikti" 2>&1; then
    echo "FAIL: $ad passes: $satir"
    sonuc=1
  elif ! grep -qF "$dosya:$n: " "$gecici/cikti"; then
    cat "$gecici/cikti"
    echo "FAIL: $ad fails without naming $dosya:$n"
    sonuc=1
  else
    echo "ok: $ad"
  fi
done <<'FAULTS'
erisimci|app/core/cerceve/tema.cpp|void f() { GorselDeposu::i().iste(yol); }
erisimci_ekranda|app/ekranlar/hesap/ekran.cpp|    connect(Dil::i(), &Dil::degisti, this, &Ekran::metinler);
stil|app/widgets/liste.cpp|void g(QWidget* w) { w->setStyleSheet(QStringLiteral("color: red")); }
stil_okuma|app/ekranlar/hesap/ekran.cpp|QString h(QWidget* w) { return w->styleSheet (); }
yazi_noktasi|app/widgets/liste.cpp|void k(QFont& f) { f.setPointSize(12); }
yazi_kesirli|app/ekranlar/hesap/ekran.cpp|void k(QFont& f) { f.setPointSizeF(12.5); }
yazi_pikseli|app/core/cerceve/gezgin.cpp|void k(QFont& f) { f.setPixelSize(12); }
yazi_css|app/widgets/liste.cpp|const char* css = "font-size: 9pt";
bosalt|app/ekranlar/hesap/ekran.cpp|void Ekran::yenile() { duzen::bosalt(liste_); }
takeAt|app/ekranlar/hesap/ekran.cpp|    while (QLayoutItem* o = duzen_->takeAt(0)) delete o;
ipucu|app/ekranlar/hesap/ekran.cpp|    cip->setToolTip (kol.alan("ad"));
ust_klasor|app/core/cerceve/tema.cpp|#include "../../ekranlar/hesap/ekran.h"
aralik|app/ekranlar/hesap/ekran.cpp|    d->setSpacing(12);
aralik_pay|app/ekranlar/hesap/ekran.cpp|    d->setContentsMargins(0, tema::aralik::kucuk, 0, 8);
aralik_bosluk|app/ekranlar/hesap/ekran.cpp|    d->addSpacing(2.5);
FAULTS
exit $sonuc
