#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the bundled sample season and the test
fixtures. Run from anywhere; needs jlha (or lha) to unpack one sample archive. The seeds of
fuzz_race_pack are the bodies (after the 16-byte header) of two packs a backtest of the
sample's first day wrote.

    fuzz/make_corpus.py
"""
import json
import pathlib
import shutil
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
LENGTHS = {"den1": 779, "den2": 743, "sei1": 2756, "sei2": 474, "uma": 5166, "kis": 1729}


def records(folder, kind):
    data = (folder / f"kol_{kind}.kd2").read_bytes()
    n = LENGTHS[kind]
    return [data[i:i + n] for i in range(0, len(data) - n + 1, n)]


def fresh(target):
    folder = CORPUS / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def lzh_seeds():
    out = fresh("fuzz_lzh_extract")
    for archive in sorted((ROOT / "tests" / "data" / "lzh").glob("*.lzh")):
        shutil.copy(archive, out / archive.name)
    for archive in sorted((ROOT / "tests" / "data" / "import").glob("*.[lL][zZ][hH]")):
        shutil.copy(archive, out / ("import_" + archive.name))


def kol_seeds(kol):
    out = fresh("fuzz_kol_records")
    for kind in LENGTHS:
        recs = records(kol, kind)
        (out / f"{kind}_one").write_bytes(recs[0])
        # Two records and a partial third: the reader's counting.
        (out / f"{kind}_two_and_part").write_bytes(recs[0] + recs[1] + recs[2][:100])


def import_seeds(kol):
    """Six 16-bit lengths, then the six KOL files in the order they are converted."""
    out = fresh("fuzz_kol_import")
    order = ["den1", "uma", "den2", "sei1", "sei2", "kis"]
    for name, count in (("one_each", 1), ("two_each", 2)):
        files = [b"".join(records(kol, kind)[:count]) for kind in order]
        header = b"".join(len(f).to_bytes(2, "little") for f in files)
        (out / name).write_bytes(header + b"".join(files))
    # Partial records at the end of each file.
    files = [records(kol, kind)[0][: LENGTHS[kind] // 2] for kind in order]
    header = b"".join(len(f).to_bytes(2, "little") for f in files)
    (out / "halves").write_bytes(header + b"".join(files))


def race_seed(kol, card):
    """A race card, its result and per runner slot its entry, result, horse and jockey."""
    key = card[0:12] + card[12:20]
    results = {r[0:12] + r[12:20]: r for r in records(kol, "sei1")}
    entries = {r[12:20] + r[25:32]: r for r in records(kol, "den2")}
    runner_results = {r[12:20] + r[27:34]: r for r in records(kol, "sei2")}
    horses = {r[0:7]: r for r in records(kol, "uma")}
    jockeys = {r[0:5]: r for r in records(kol, "kis")}
    blank = lambda kind: b" " * LENGTHS[kind]
    seed = card + results.get(key, blank("sei1"))
    slots = []
    for k in range(1, 19):
        at = 497 + 10 * (k - 1)
        horse_id = card[at + 3:at + 10]
        if horse_id.strip() == b"":
            break
        slots.append(horse_id)
    for horse_id in slots:
        entry = entries.get(card[12:20] + horse_id, blank("den2"))
        seed += entry
        seed += runner_results.get(card[12:20] + horse_id, blank("sei2"))
        seed += horses.get(horse_id, blank("uma"))
        seed += jockeys.get(entry[151:156], blank("kis"))
    return seed, len(slots)


def prediction_seeds(kol):
    out = fresh("fuzz_prediction")
    cards = records(kol, "den1")
    made = 0
    for card in cards:
        seed, runners = race_seed(kol, card)
        # A few small fields keep each run quick; one large one reaches every row.
        if (made < 2 and runners <= 9) or (made == 2 and runners >= 16):
            (out / f"race_{card[0:2].decode()}_{card[10:12].decode()}_{runners}_runners").write_bytes(seed)
            made += 1
        if made == 3:
            break
    # A race card alone, and one cut inside its result.
    (out / "card_only").write_bytes(cards[0])
    (out / "result_cut").write_bytes(race_seed(kol, cards[0])[0][:779 + 1000])


def settings_seeds():
    out = fresh("fuzz_settings_record")
    folders = ["C:\\Pelko\\", "C:\\Pelko\\Lzh\\", "C:\\Pelko\\Sagyou\\", None, "C:\\Pelko\\Help\\",
               "C:\\Pelko\\data\\kol_den1\\", "C:\\Pelko\\data\\kol_sei1\\",
               "C:\\Pelko\\data\\kol_uma\\", "C:\\Pelko\\data\\kol_sei2\\",
               "C:\\Pelko\\data\\kol_kis\\", "C:\\Pelko\\data\\kol_den2\\", None]
    record = b""
    for f in folders:
        record += b"\0" * 30 if f is None else f.encode("ascii").ljust(30)
    record = record.ljust(356, b"\0")[:356]
    (out / "defaults").write_bytes(record)
    (out / "defaults_and_more").write_bytes(record + b"second record kept")
    (out / "short").write_bytes(record[:100])
    (out / "shift_jis").write_bytes("D:\\競馬\\データ\\表\\".encode("cp932").ljust(30) + record[30:])
    (out / "host_path").write_bytes(b"/tmp/pelko/".ljust(30) + record[30:])
    (out / "empty").write_bytes(b"")


def numeric_seeds():
    out = fresh("fuzz_numeric_and_masks")
    texts = ["85", "-12.3", "052.4", " 1 2 ", "1e5", "1e", "1e+", "*", "", "   ", "0.0005",
             "1.25", "2.5", "-0.0004", "99999999999999999999", "123456789012345678",
             "1e400", "-1e-400", ".5", "5.", "+7", "- 3", "12abc", "1,234", "0.1235",
             "1234567.8949", "-0", "9999.9995", "4.9406564584124654e-324", "0x10", "inf",
             "12 345 678", "1.7976931348623157e308"]
    for i, text in enumerate(texts):
        (out / f"text_{i:02d}").write_text(text)


FUNDAMENTAL = ["avg5_deviation", "avg3_deviation", "last_deviation", "max5_deviation",
               "max3_deviation", "horse_top2_deviation", "training_deviation",
               "jockey_top2_before", "no_index_history", "no_horse_record", "no_jockey_history",
               "no_training"]


def model_text(version=1, combined_extra=("log_p", "no_odds"), drop=None):
    def model(names):
        features = []
        for i, name in enumerate(names):
            error = None if i == 3 else 0.01 * (i + 1)
            features.append({"name": name, "coefficient": 0.0 if error is None else 0.1 * i - 0.4,
                             "standard_error": error})
        return {"races": 1234, "log_likelihood": -2345.678, "features": features}
    document = {"format_version": version, "program_version": "1.0",
                "training": {"from": 20000108, "to": 20041226},
                "models": {"fundamental": model(FUNDAMENTAL),
                           "combined": model(FUNDAMENTAL + list(combined_extra))}}
    if drop:
        del document[drop]
    return json.dumps(document, indent=2, sort_keys=True) + "\n"


def model_seeds():
    out = fresh("fuzz_model_file")
    (out / "valid").write_text(model_text())
    (out / "other_version").write_text(model_text(version=2))
    (out / "other_features").write_text(model_text(combined_extra=("log_p",)))
    (out / "no_training").write_text(model_text(drop="training"))
    (out / "cut_short").write_text(model_text()[:300])
    (out / "empty").write_text("")


def odds_seeds():
    # The first byte chooses how many runners the race has (modulo 19).
    out = fresh("fuzz_odds_file")
    seeds = {
        "with_training": (17, "horse_no,odds,training\r\n1,26.7,3\r\n2,2.9,\r\n17,248.1,1\r\n"),
        "plain": (12, "\ufeffhorse_no,odds\n3,1.0\n\n12,9999.9\n5,04\n"),
        "unknown_horse": (8, "horse_no,odds\n9,3.5\n"),
        "repeated": (10, "horse_no,odds\n1,2.0\n1,3.0\n"),
        "bad_odds": (10, "horse_no,odds\n1,0.9\n2,2.55\n"),
        "bad_header": (10, "horse,odds\n1,2.0\n"),
        "malformed": (10, "horse_no,odds,training\n1,2.0\n"),
    }
    for name, (runners, text) in seeds.items():
        (out / name).write_bytes(bytes([runners]) + text.encode("utf-8"))


def main():
    model_seeds()
    odds_seeds()
    lzh_seeds()
    settings_seeds()
    numeric_seeds()
    with tempfile.TemporaryDirectory() as tmp:
        kol = pathlib.Path(tmp)
        archive = ROOT / "samples" / "20000108.lzh"
        tool = shutil.which("jlha") or shutil.which("lha")
        subprocess.run([tool, "xq", str(archive)], cwd=kol, check=True)
        kol_seeds(kol)
        import_seeds(kol)
        prediction_seeds(kol)
        shutil.copy(archive, CORPUS / "fuzz_lzh_extract" / "sample_day.lzh")


if __name__ == "__main__":
    main()
