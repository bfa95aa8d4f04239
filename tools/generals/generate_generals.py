#!/usr/bin/env python3
"""Writes data/lists/general.tsv: the 300 generals of general.dat, army by army in the index ranges the generals
window reads. The generals written by hand (general_written.tsv) come first in their armies; the rest are made
here from invented name parts and career phrases, with a fixed seed, so the file comes out the same each time.
Every person is invented.

Usage: generate_generals.py DATA_LISTS_FOLDER
"""
import random
import sys
from pathlib import Path

HEADER = ["army", "service", "name", "reading", "rank", "post", "era", "record", "remarks"]

# (army of the rows, armies of the hand-written rows it takes, number of generals) in general.dat order:
# 大日本帝國軍 [0, 69), 米国軍 [69, 117), 英国軍 [117, 162), no army [162, 222), ソビエト軍 [222, 247),
# no army [247, 261), 中国国民党軍 [261, 267), 中国共産党軍 [267, 276), 濠洲軍 [276, 279), 仏軍 [279, 294),
# 蘭軍 [294, 297), 印軍 [297, 300).
ARMIES = [
    ("帝国", ["帝国"], 69),
    ("合衆国", ["合衆国"], 48),
    ("英連邦", ["英連邦"], 45),
    ("ドイツ", ["ドイツ"], 36),
    ("イタリア", [], 24),
    ("ソ連", ["ソ連"], 25),
    ("タイ", [], 14),
    ("中国国民党", ["中国"], 6),
    ("中国共産党", [], 9),
    ("豪州", ["豪州"], 3),
    ("仏", ["仏"], 15),
    ("蘭", ["蘭"], 3),
    ("印", [], 3),
]

JP_FAMILY_1 = [("葦", "あし"), ("綾", "あや"), ("粟", "あわ"), ("稲", "いな"), ("卯", "う"), ("榎", "えの"),
               ("柿", "かき"), ("樫", "かし"), ("霞", "かすみ"), ("楓", "かえで"), ("雁", "かり"), ("桐", "きり"),
               ("鞍", "くら"), ("桑", "くわ"), ("笹", "ささ"), ("芹", "せり"), ("染", "そめ"), ("蔦", "つた"),
               ("椿", "つばき"), ("燕", "つばくろ"), ("苫", "とま"), ("楢", "なら"), ("鳴", "なる"), ("萩", "はぎ"),
               ("榛", "はし"), ("菱", "ひし"), ("檜", "ひの"), ("柊", "ひいらぎ"), ("槙", "まき"), ("椋", "むく"),
               ("藪", "やぶ"), ("弓", "ゆみ"), ("蓬", "よもぎ"), ("鷲", "わし"), ("湊", "みなと"), ("錦", "にしき")]
JP_FAMILY_2 = [("井", "い"), ("岡", "おか"), ("川", "かわ"), ("崎", "さき"), ("沢", "さわ"), ("島", "しま"),
               ("田", "た"), ("谷", "たに"), ("野", "の"), ("原", "はら"), ("部", "べ"), ("見", "み"),
               ("瀬", "せ"), ("江", "え"), ("尾", "お"), ("森", "もり")]
JP_GIVEN_1 = [("信", "のぶ"), ("正", "まさ"), ("清", "きよ"), ("貞", "さだ"), ("重", "しげ"), ("忠", "ただ"),
              ("恒", "つね"), ("道", "みち"), ("光", "みつ"), ("義", "よし"), ("孝", "たか"), ("勝", "かつ"),
              ("敬", "けい"), ("篤", "あつ"), ("秀", "ひで"), ("宗", "むね"), ("弘", "ひろ"), ("房", "ふさ")]
JP_GIVEN_2 = [("雄", "お"), ("夫", "お"), ("治", "じ"), ("郎", "ろう"), ("吉", "きち"), ("彦", "ひこ"),
              ("臣", "おみ"), ("武", "たけ"), ("之", "ゆき"), ("介", "すけ"), ("平", "へい"), ("蔵", "ぞう"),
              ("衛", "え"), ("輔", "すけ"), ("明", "あき")]

EN_GIVEN = [("アルヴィン", "Alvin"), ("バートラム", "Bertram"), ("カスバート", "Cuthbert"), ("デズモンド", "Desmond"),
            ("エルマー", "Elmer"), ("フェリックス", "Felix"), ("ギルバート", "Gilbert"), ("ハーヴィー", "Harvey"),
            ("アイヴァー", "Ivor"), ("ジャスパー", "Jasper"), ("ケンドリック", "Kendrick"), ("ライオネル", "Lionel"),
            ("モーティマー", "Mortimer"), ("ノーマン", "Norman"), ("オズワルド", "Oswald"), ("パーシヴァル", "Percival"),
            ("ルーファス", "Rufus"), ("シルヴェスター", "Sylvester"), ("セオドア", "Theodore"), ("ウィンスロップ", "Winthrop")]
EN_FAMILY = [("アシュクロフト", "Ashcroft"), ("ベルウェザー", "Bellwether"), ("コールドウェル", "Coldwell"),
             ("ダンフォース", "Danforth"), ("エルズミア", "Ellesmere"), ("フェンウィック", "Fenwick"),
             ("グリムショー", "Grimshaw"), ("ハルステッド", "Halstead"), ("アイアンサイド", "Ironside"),
             ("ケストレル", "Kestrel"), ("ラングリッジ", "Langridge"), ("マーチバンク", "Marchbank"),
             ("ノースコート", "Northcote"), ("オークリッジ", "Oakridge"), ("ペンブルック", "Pembrooke"),
             ("クエンビー", "Quenby"), ("ラドクリフ", "Radcliffe"), ("サールウェル", "Thirlwell"),
             ("アプトン", "Upton"), ("ウェイクリング", "Wakeling"), ("ヤードリー", "Yardley"), ("ブラムホール", "Bramhall")]
INITIALS = "ABCDEFGHJKLMNPRSTW"
INITIAL_KANA = {"A": "A", "B": "B", "C": "C", "D": "D", "E": "E", "F": "F", "G": "G", "H": "H", "J": "J", "K": "K",
                "L": "L", "M": "M", "N": "N", "P": "P", "R": "R", "S": "S", "T": "T", "W": "W"}

DE_GIVEN = [("アーダルベルト", "Adalbert"), ("ベルトルト", "Berthold"), ("ディートリヒ", "Dietrich"),
            ("エッケハルト", "Eckehard"), ("ゴットフリート", "Gottfried"), ("ヘルムート", "Helmut"),
            ("ルートヴィヒ", "Ludwig"), ("ラインホルト", "Reinhold"), ("ウルリヒ", "Ulrich"), ("ヴィルフリート", "Wilfried")]
DE_FAMILY = [("アルテンベルク", "Altenberg"), ("ブラウエルト", "Brauert"), ("ファルケンハーゲン", "Falkenhagen"),
             ("グラーフェンシュタイン", "Grafenstein"), ("ホーエンリート", "Hohenried"), ("キルヒホルスト", "Kirchhorst"),
             ("リンデナウ", "Lindenau"), ("メルケンドルフ", "Merkendorf"), ("ローテンバッハ", "Rotenbach"),
             ("シュタインヴァルト", "Steinwald"), ("ヴァルデック", "Waldeck"), ("ツィンマーハウゼン", "Zimmerhausen")]
IT_GIVEN = [("アルナルド", "Arnaldo"), ("ベニアミーノ", "Beniamino"), ("コラード", "Corrado"), ("ドメニコ", "Domenico"),
            ("ファウスト", "Fausto"), ("ガスパレ", "Gaspare"), ("オッターヴィオ", "Ottavio"), ("ルッジェーロ", "Ruggero")]
IT_FAMILY = [("バルダッサーリ", "Baldassarri"), ("カステルヌオーヴォ", "Castelnuovo"), ("デッラ・ロッカ", "Della Rocca"),
             ("フォンタナローザ", "Fontanarosa"), ("ロンバルディーニ", "Lombardini"), ("モンテヴェルデ", "Monteverde"),
             ("ピエトラルンガ", "Pietralunga"), ("ヴァルマリーナ", "Valmarina")]
RU_GIVEN = [("アルカージー", "Arkady"), ("ボリス", "Boris"), ("ゲンナジー", "Gennady"), ("キリル", "Kirill"),
            ("レオニード", "Leonid"), ("マトヴェイ", "Matvei"), ("パンテレイ", "Panteley"), ("ステパン", "Stepan")]
RU_FAMILY = [("ベレゾフスキン", "Berezovskin"), ("ドルギニン", "Dolginin"), ("グラチョーヴィン", "Grachovin"),
             ("カリノフスキー", "Kalinovsky"), ("ルチニコフ", "Luchnikov"), ("オゼルニン", "Ozernin"),
             ("ソスノフツェフ", "Sosnovtsev"), ("ヴォルホヴィン", "Volkhovin"), ("ザレチニー", "Zarechny")]
TH_GIVEN = [("プラスート", "Prasut"), ("チャルーン", "Charoen"), ("ソムキアット", "Somkiat"), ("ウィチャイ", "Wichai")]
TH_FAMILY = [("ラッタナウォン", "Rattanawong"), ("スリサワット", "Srisawat"), ("ブンナーク", "Bunnak"),
             ("ケーオマニー", "Kaeomani"), ("チャイヤプーム", "Chaiyaphum")]
FR_GIVEN = [("アルマン", "Armand"), ("バスティアン", "Bastien"), ("ガスパール", "Gaspard"), ("オノレ", "Honore"),
            ("レミ", "Remi"), ("テオフィル", "Theophile"), ("ヴァランタン", "Valentin")]
FR_FAMILY = [("ボーシャン", "Beauchamp"), ("デュモンテイユ", "Dumonteil"), ("ラフォルジュ", "Laforge"),
             ("モンブラザン", "Montbrazin"), ("ルーヴィエール", "Rouviere"), ("サンテリエ", "Santerrier")]
NL_GIVEN = [("ヘルブラント", "Gerbrand"), ("ワウテル", "Wouter")]
NL_FAMILY = [("ファン・デル・ホルスト", "van der Horst"), ("ディークマン", "Diekman")]
IN_GIVEN = [("ハルディープ", "Hardeep"), ("ラグナート", "Raghunath"), ("ヴィクラム", "Vikram")]
IN_FAMILY = [("シンガール", "Singhal"), ("ラトール", "Rathor"), ("デーシュパンデー", "Deshpande")]
ZH_FAMILY = [("郁", "Yu"), ("莫", "Mo"), ("甘", "Gan"), ("柏", "Bai"), ("冷", "Leng"), ("闕", "Que"), ("聶", "Nie")]
ZH_GIVEN = [("振遠", "Zhenyuan"), ("志衡", "Zhiheng"), ("鼎岳", "Dingyue"), ("瑞霖", "Ruilin"), ("景澄", "Jingcheng"),
            ("文淵", "Wenyuan"), ("乗風", "Chengfeng"), ("少卿", "Shaoqing")]

SERVICES = {
    "帝国": [("陸軍", "陸軍"), ("海軍", "海軍")],
    "合衆国": [("陸軍", "陸軍"), ("海軍", "海軍"), ("海兵隊", "海兵隊"), ("陸軍航空軍", "陸軍")],
    "英連邦": [("陸軍", "陸軍"), ("海軍", "海軍"), ("空軍", "空軍")],
    "ドイツ": [("陸軍", "陸軍"), ("海軍", "海軍"), ("空軍", "空軍")],
    "イタリア": [("陸軍", "陸軍"), ("海軍", "海軍"), ("空軍", "空軍")],
    "ソ連": [("陸軍", "陸軍"), ("海軍", "海軍"), ("空軍", "空軍")],
    "タイ": [("陸軍", "陸軍"), ("海軍", "海軍")],
    "中国国民党": [("陸軍", "陸軍"), ("空軍", "空軍")],
    "中国共産党": [("陸軍", "陸軍")],
    "豪州": [("陸軍", "陸軍"), ("海軍", "海軍")],
    "仏": [("陸軍", "陸軍"), ("海軍", "海軍")],
    "蘭": [("陸軍", "陸軍"), ("海軍", "海軍")],
    "印": [("陸軍", "陸軍")],
}
RANKS = ["大将", "中将", "中将", "少将", "少将", "少将", "大佐", "大佐", "中佐"]
POSTS = {
    "陸軍": ["第{n}師団長", "第{n}軍参謀長", "第{n}旅団長", "第{n}軍司令官", "第{n}独立混成旅団長", "方面軍作戦参謀",
             "戦車第{n}連隊長", "工兵第{n}連隊長", "砲兵第{n}連隊長"],
    "海軍": ["第{n}艦隊司令長官", "第{n}戦隊司令官", "第{n}水雷戦隊司令官", "第{n}潜水戦隊司令官", "艦隊参謀長",
             "第{n}根拠地隊司令官", "第{n}航空戦隊司令官"],
    "海兵隊": ["第{n}海兵師団長", "第{n}海兵連隊長", "水陸両用軍団参謀長"],
    "空軍": ["第{n}航空群司令官", "第{n}戦闘航空団司令", "第{n}爆撃航空団司令", "航空艦隊参謀長"],
}
PACIFIC = ["ソロモン", "ニューギニア", "ビルマ", "マレー", "ボルネオ", "フィリピン", "マリアナ", "中部太平洋",
           "インド洋", "ジャワ", "セレベス", "アリューシャン"]
EUROPE = ["東部戦線", "北アフリカ", "地中海", "バルト海", "黒海", "ノルウェー", "バルカン"]
PLACES = {"ドイツ": EUROPE, "イタリア": EUROPE, "ソ連": EUROPE + ["満州国境"], "仏": EUROPE + ["仏印"],
          "中国国民党": ["華北", "華中", "華南", "雲南"], "中国共産党": ["華北", "華中", "山西"],
          "タイ": ["ビルマ", "マレー", "仏印国境"], "印": ["ビルマ", "インパール", "北アフリカ"]}
DEEDS = {
    "陸軍": ["方面の守備を指揮", "方面の攻勢に参加", "方面で持久戦を戦う", "方面への上陸作戦を指揮", "方面で撤退戦を指揮"],
    "海軍": ["方面で船団護衛を指揮", "方面の夜戦に参加", "方面の海上封鎖を指揮", "方面で輸送作戦を指揮"],
    "海兵隊": ["方面の島嶼上陸に参加", "方面で橋頭堡を守る"],
    "空軍": ["方面の航空撃滅戦を指揮", "方面で爆撃作戦を指揮", "方面の防空を担当"],
}
REMARKS = ["部下の話をよく聞いた。", "地図の読み方に厳しかった。", "補給を何より重んじた。", "寡黙で、命令は常に短かった。",
           "前線を自ら歩いて見回ることを好んだ。", "戦後は回想録を残さなかった。", "陣地構築の工夫で知られる。",
           "夜間行動を得意とした。", "通信の整備に熱心だった。", "兵の食事にはとりわけ気を配った。",
           "慎重すぎるとの評もあった。", "大胆な機動を好んだ。", "地元の言葉を覚えて住民と話した。",
           "若い参謀を鍛えたことで知られる。", "退役後は郷里で教育に尽くした。"]
NUMERALS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 21, 23, 25, 32, 38, 41, 52]


def pick_name(army, rng):
    if army == "帝国":
        f1, f2 = rng.choice(JP_FAMILY_1), rng.choice(JP_FAMILY_2)
        g1, g2 = rng.choice(JP_GIVEN_1), rng.choice(JP_GIVEN_2)
        return f"{f1[0]}{f2[0]} {g1[0]}{g2[0]}", f"{f1[1]}{f2[1]} {g1[1]}{g2[1]}"
    if army in ("中国国民党", "中国共産党"):
        family, given = rng.choice(ZH_FAMILY), rng.choice(ZH_GIVEN)
        return f"{family[0]} {given[0]}", f"{family[1]} {given[1]}"
    lists = {"合衆国": (EN_GIVEN, EN_FAMILY, True), "英連邦": (EN_GIVEN, EN_FAMILY, False),
             "豪州": (EN_GIVEN, EN_FAMILY, False), "ドイツ": (DE_GIVEN, DE_FAMILY, False),
             "イタリア": (IT_GIVEN, IT_FAMILY, False), "ソ連": (RU_GIVEN, RU_FAMILY, False),
             "タイ": (TH_GIVEN, TH_FAMILY, False), "仏": (FR_GIVEN, FR_FAMILY, False),
             "蘭": (NL_GIVEN, NL_FAMILY, False), "印": (IN_GIVEN, IN_FAMILY, False)}
    givens, families, initial = lists[army]
    given, family = rng.choice(givens), rng.choice(families)
    if initial:
        letter = rng.choice(INITIALS)
        return f"{given[0]}・{INITIAL_KANA[letter]}・{family[0]}", f"{given[1]} {letter}. {family[1]}"
    return f"{given[0]}・{family[0]}", f"{given[1]} {family[1]}"


def make_general(army, rng, used):
    while True:
        name, reading = pick_name(army, rng)
        if name not in used:
            used.add(name)
            break
    service, kind = rng.choice(SERVICES[army])
    rank_service = "陸軍" if service == "陸軍航空軍" else service
    rank = rank_service + rng.choice(RANKS)
    post = rng.choice(POSTS[kind]).format(n=rng.choice(NUMERALS))
    born = rng.randint(1880, 1902)
    died = rng.randint(max(born + 42, 1942), 1984)
    years = sorted(rng.sample(range(1939, min(died, 1945) + 1), rng.randint(1, 2)))
    places = PLACES.get(army, PACIFIC)
    record = "\\n".join(f"{year}年 {rng.choice(places)}{rng.choice(DEEDS[kind])}" for year in years)
    if died <= 1945:
        record += f"\\n{died}年 戦死"
    remarks = "".join(rng.sample(REMARKS, 2))
    return [army, service, name, reading, rank, post, f"{born}-{died}", record, remarks]


def main():
    folder = Path(sys.argv[1])
    written = []
    comments = []
    for line in (folder / "general_written.tsv").read_text(encoding="utf-8").splitlines():
        if line.startswith("#") or not line.strip():
            continue
        cells = line.split("\t")
        if cells == HEADER:
            continue
        written.append(cells)
    rng = random.Random(1941)
    used = {row[2] for row in written}
    rows = []
    for army, takes, count in ARMIES:
        own = [row for row in written if row[0] in takes]
        chosen = [[army] + row[1:] for row in own][:count]
        while len(chosen) < count:
            chosen.append(make_general(army, rng, used))
        rows.extend(chosen)
    assert len(rows) == 300, len(rows)
    out = ["# Generals, compiled into general.dat (command: halvoran-datac general). Made by",
           "# tools/generals/generate_generals.py from general_written.tsv and invented parts: do not edit by hand.",
           "# Every person here is invented. The rows lie in general.dat order, army by army in the index",
           "# ranges the generals window lists. \"\\n\" in the record or the remarks starts a new line of that text.",
           "\t".join(HEADER)]
    out += ["\t".join(row) for row in rows]
    (folder / "general.tsv").write_text("\n".join(out) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
