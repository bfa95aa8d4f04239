#!/usr/bin/env python3
# Writes the stage maps of the two bundled campaigns into data/maps/ from fixed seeds (deterministic), with the
# shapes of generate_maps.py; halvoran-mapc compiles them. Usage: generate_campaign_maps.py <data folder>. The
# committed sources are this output passed once through "halvoran-mapc compile" and "halvoran-mapc view".
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_maps as gm  # noqa: E402

STAGES = [
    # file, title, width, height, seed, (ground, air, sea) per camp, turns, neutral cities, start date, briefing
    ('campaign_jpn_0.map', '南洋の門', 32, 26, 101, (6, 3, 2), 24, 2, (1942, 1, 10),
     ['南方資源地帯への入口を押さえる。', '連邦の前進基地を攻略し、首都を占領せよ。']),
    ('campaign_jpn_1.map', '珊瑚の海', 36, 30, 103, (7, 4, 3), 28, 3, (1942, 5, 1),
     ['珊瑚の海で連邦艦隊が反撃の構えを見せている。', '制海権を確保し、敵の拠点を奪え。']),
    ('campaign_jpn_2.map', '最後の環礁', 40, 34, 107, (8, 4, 3), 30, 3, (1942, 9, 1),
     ['連邦最後の拠点となる環礁へ進攻する。', 'この戦いに勝てば南方の戦いは終わる。']),
    ('campaign_jpn_3.map', '本土防衛線', 30, 26, 109, (7, 3, 2), 24, 2, (1942, 7, 1),
     ['敗退した部隊を立て直し、防衛線を守り抜け。', '首都を失えば作戦は終わる。']),
    ('campaign_usa_0.map', '反攻の浜辺', 32, 26, 201, (6, 3, 2), 24, 2, (1942, 8, 7),
     ['帝国軍が築いた島の飛行場を奪回する。', '上陸部隊を支援し、敵の首都を占領せよ。']),
    ('campaign_usa_1.map', '密林の島', 36, 30, 203, (7, 4, 3), 28, 3, (1943, 1, 15),
     ['密林に覆われた島で帝国軍が抵抗を続けている。', '補給線を断ち、島の拠点をすべて奪え。']),
    ('campaign_usa_2.map', '帝国の門', 40, 34, 207, (8, 4, 3), 30, 3, (1943, 6, 1),
     ['帝国本土へ至る最後の門が目の前にある。', '敵艦隊を撃破し、門を開け。']),
    ('campaign_usa_3.map', '撤退の海峡', 30, 26, 209, (7, 3, 2), 24, 2, (1942, 11, 1),
     ['攻勢は失敗した。海峡を守り、再起の時を待て。', '首都を守り抜けば反攻の機会は再び来る。']),
]


def main():
    data = sys.argv[1]
    gm.Map.weapons = gm.load_weapons(data)
    # The campaign side (camp 0 in the Imperial stages, camp 1 in the Union's) buys ships and seaplanes between
    # maps, so its port is a naval base where they enter the map.
    for stage in STAGES:
        gm.NAVAL_PORTS[stage[0]] = {0 if '_jpn_' in stage[0] else 1}
    for name, title, w, h, seed, mix, turns, neutral, (year, month, day), text in STAGES:
        source = gm.build(name, title, w, h, seed, 2, mix, [], turns, neutral, text)
        source = source.replace('year 1942\nmonth 7\nday 1\n', 'year %d\nmonth %d\nday %d\n' % (year, month, day))
        with open(os.path.join(data, 'maps', name.replace('.map', '.txt')), 'w', encoding='utf-8') as f:
            f.write(source)


if __name__ == '__main__':
    main()
