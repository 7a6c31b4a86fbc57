# vim: set ft=ruby:
puts 1
