#pragma once
// Runs a call of the client to its end and gives the ApiHata it ended with, or none when it
// succeeded; any other exception passes through.

#include <optional>
#include <utility>

#include "core/istemci/api_hata.h"
#include "destek/bekle.h"

template <typename T>
std::optional<ApiHata> hatasi(QCoro::Task<T> gorev) {
    try {
        bekle(std::move(gorev));
    } catch (const ApiHata& h) {
        return h;
    }
    return std::nullopt;
}
