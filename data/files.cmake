# Every compiled data file of the program folder, one line each:
#   halvoran_data_file(<datac command> <source under data/> <output under the program folder>)
