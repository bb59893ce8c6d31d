#include "world/SaveData.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace zenval {
namespace {

using H = TLcfgSaveHeader;

constexpr TCatalogVarData kHeaderFields[] = {
    RealField<&H::SaveTime>(1, "SaveTime", 0.0),
    StringField<&H::LeaderName>(11, "LeaderName").OmittedWhenEmpty(),
    IntField<&H::LeaderLevel>(12, "LeaderLevel", 0),
    IntField<&H::LeaderHp>(13, "LeaderHp", 0),
    StringField<&H::FaceName1>(21, "FaceName1").OmittedWhenEmpty(),
    IntField<&H::FaceIndex1>(22, "FaceIndex1", 0),
    StringField<&H::FaceName2>(23, "FaceName2").OmittedWhenEmpty(),
    IntField<&H::FaceIndex2>(24, "FaceIndex2", 0),
    StringField<&H::FaceName3>(25, "FaceName3").OmittedWhenEmpty(),
    IntField<&H::FaceIndex3>(26, "FaceIndex3", 0),
    StringField<&H::FaceName4>(27, "FaceName4").OmittedWhenEmpty(),
    IntField<&H::FaceIndex4>(28, "FaceIndex4", 0),
};

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

double LocalSaveTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) -
                       DaysFromCivil(1899, 12, 30);
  const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return static_cast<double>(days) + seconds / 86400.0;
}

std::span<const TCatalogVarData> TLcfgSaveHeader::Fields() const {
  return kHeaderFields;
}

bool TLcfgSaveHeader::HoldsGame() const {
  return std::isfinite(SaveTime) && SaveTime > 0;
}

const std::string& TLcfgSaveHeader::FaceName(int index) const {
  static const std::string kNone;
  switch (index) {
    case 0:
      return FaceName1;
    case 1:
      return FaceName2;
    case 2:
      return FaceName3;
    case 3:
      return FaceName4;
    default:
      return kNone;
  }
}

int32_t TLcfgSaveHeader::FaceIndex(int index) const {
  switch (index) {
    case 0:
      return FaceIndex1;
    case 1:
      return FaceIndex2;
    case 2:
      return FaceIndex3;
    case 3:
      return FaceIndex4;
    default:
      return 0;
  }
}

TLcfgSaveData::TLcfgSaveData(TLcfgSystem& system, const TLcfMapTree& mapTree,
                             std::string saveFolder, std::function<double()> now)
    : System_(system),
      MapTree_(mapTree),
      SaveFolder_(std::move(saveFolder)),
      Now_(std::move(now)) {}

void TLcfgSaveData::ResetAll() {
  Header.Clear();
  System_.Reset();
}

std::string TLcfgSaveData::FileName(int slot) {
  std::filesystem::create_directories(SaveFolder_);
  char name[16];
  std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
  return SaveFolder_ + name;
}

// Work in progress: the save file itself comes next.
bool TLcfgSaveData::Load(int) {
  return false;
}
bool TLcfgSaveData::LoadHeader(int) {
  Header.Clear();
  return false;
}
void TLcfgSaveData::Save(int) {
  throw std::runtime_error("saving is not built yet");
}

void TLcfgSaveData::NewGame() {
  ResetAll();
  if (MapTree_.StartPosition.StartMap(0) == 0)
    throw std::runtime_error("パーティーの初期位置が設定されていません。");
}

}  // namespace zenval
